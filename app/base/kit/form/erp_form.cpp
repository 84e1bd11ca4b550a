/*
 * Builds labelled input fields and turns what they hold into the JSON body of a request. The
 * factory methods make a field, prefilled from the record where that applies, and store a closure
 * under its key; body() runs those closures in the order they were stored, so values are read at
 * that moment and not earlier. The record therefore has to be set before the fields are made, and
 * a bound field has to stay alive for as long as body() may be called, since the closures hold
 * plain pointers. Placing fields and checking required ones are separate steps: neither changes
 * what is sent.
 */
#include "kit/form/erp_form.h"

#include "kit/form/erp_date_field.h"
#include "kit/form/erp_search_choice.h"
#include "kit/widgets/erp_check_box.h"
#include "kit/widgets/erp_combo_box.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace erp {

namespace {

// Drops the required mark, so assistive tools read "Admission Number" for "Admission Number *".
// Only a space followed by a star at the very end counts; "Name*" stays as it is.
QString accessibleLabel(const QString& label) {
    QString name = label;
    if (name.endsWith(QStringLiteral(" *")))
        name.chop(2);
    return name;
}

QLineEdit* makeLineEdit(const QString& label, const QString& value, const QString& hint) {
    auto* edit = new QLineEdit(value);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(accessibleLabel(label));
    // With the cursor at the start, a value wider than the field shows its beginning and not its
    // end.
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

std::int64_t typedInteger(const QString& text, std::int64_t fallback) {
    const QString trimmed = text.trimmed();
    // Decimal digits after an optional sign: a typed "0x1F" is no number.
    const QStringView digits = trimmed.startsWith(u'+') || trimmed.startsWith(u'-')
                                   ? QStringView(trimmed).mid(1)
                                   : QStringView(trimmed);
    // The sign is left out of this check only: for "-12" the digits tested are "12". A text such
    // as "12.5" stops here because of the point.
    if (!isDecimalDigits(digits))
        return fallback;
    // The parser gets the sign back, and digits it still turns down, such as a number out of
    // range, end in the fallback too.
    return parseIntegerText(trimmed).value_or(fallback);
}

// There is no digit check before the parse as in typedInteger(), so parseRealText() alone decides
// what counts as a number.
double typedReal(const QString& text, double fallback) {
    return parseRealText(text.trimmed()).value_or(fallback);
}

ErpFormField::ErpFormField(const QString& label, QWidget* editor, QWidget* parent)
    : QWidget(parent)
    , caption_(ErpTheme::label(label, ErpTheme::text(12.5, ErpTheme::bodyText(), QFont::DemiBold)))
    , editor_(editor) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Adding the widgets to the layout makes this field their parent, so an editor passed in
    // without one is deleted together with the field.
    layout->addWidget(caption_);
    layout->addWidget(editor_);
    caption_->setBuddy(editor_);
    // An empty label hides the caption, and a hidden widget takes no room in the layout.
    // ErpCheckField relies on this, because its check box carries the label itself.
    caption_->setVisible(!label.isEmpty());
}

ErpTextField::ErpTextField(const QString& label, const QString& value, const QString& hint,
                           QWidget* parent)
    : ErpFormField(label, makeLineEdit(label, value, hint), parent) {}

QLineEdit* ErpTextField::lineEdit() const {
    // The cast holds because the constructor hands a QLineEdit to the base class and editor_ is
    // not replaced later. The accessors of the other field types rest on the same rule.
    return static_cast<QLineEdit*>(editor());
}

QString ErpTextField::text() const {
    return lineEdit()->text();
}

QString ErpTextField::trimmedText() const {
    return lineEdit()->text().trimmed();
}

ErpMultiLineField::ErpMultiLineField(const QString& label, const QString& value, int lines,
                                     QWidget* parent)
    : ErpFormField(label, new QPlainTextEdit(value), parent) {
    QPlainTextEdit* edit = textEdit();
    edit->setAccessibleName(accessibleLabel(label));
    // Tab moves on to the next field instead of being typed into the text.
    edit->setTabChangesFocus(true);
    const int lineHeight = edit->fontMetrics().lineSpacing();
    // With a line spacing of 16 pixels, 3 lines give 3 * 16 + 22 = 70 pixels. The height is fixed,
    // so a longer text scrolls.
    edit->setFixedHeight(lines * lineHeight + 22);
}

QPlainTextEdit* ErpMultiLineField::textEdit() const {
    return static_cast<QPlainTextEdit*>(editor());
}

QString ErpMultiLineField::text() const {
    return textEdit()->toPlainText();
}

QString ErpMultiLineField::trimmedText() const {
    return text().trimmed();
}

ErpChoiceField::ErpChoiceField(const QString& label, QList<ErpChoice> choices, const QString& held,
                               const QString& fallback, QWidget* parent)
    : ErpFormField(label, new ErpComboBox, parent)
    , choices_(std::move(choices))
    , held_(held) {
    QComboBox* combo = comboBox();
    combo->setAccessibleName(accessibleLabel(label));
    for (const ErpChoice& choice : choices_)
        combo->addItem(choice.label, choice.value);
    // What is shown and what is held can differ. With the entries Male and Female, the fallback
    // Male and a held "Other", the box shows Male while value() returns "Other". If the fallback
    // is no entry either, findData() gives -1 and the first entry is shown.
    const QString shown = pick(choices_, held_, fallback);
    combo->setCurrentIndex(qMax(0, combo->findData(shown)));
    // activated fires for the user's own picks, even of the entry already shown, and not for
    // setCurrentIndex(). So setting the index in code leaves held_ alone, while picking the shown
    // fallback replaces a held value that is no entry.
    connect(combo, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= choices_.size())
            return;
        held_ = choices_[index].value;
        emit valueChanged(held_);
    });
}

QComboBox* ErpChoiceField::comboBox() const {
    return static_cast<QComboBox*>(editor());
}

QString ErpChoiceField::pick(const QList<ErpChoice>& choices, const QString& candidate,
                             const QString& fallback) {
    for (const ErpChoice& choice : choices) {
        if (choice.value == candidate)
            return candidate;
    }
    return fallback;
}

ErpCheckField::ErpCheckField(const QString& label, bool checked, QWidget* parent)
    : ErpFormField(QString(), new ErpCheckBox(label, ErpTheme::primary()), parent) {
    checkBox()->setChecked(checked);
}

QCheckBox* ErpCheckField::checkBox() const {
    return static_cast<QCheckBox*>(editor());
}

bool ErpCheckField::isChecked() const {
    return checkBox()->isChecked();
}

ErpForm::ErpForm(QWidget* parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("erpForm"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(16);
}

void ErpForm::setRecord(JsonValue record) {
    record_ = std::move(record);
}

QString ErpForm::prefill(std::string_view key, const QString& fallback) const {
    return textOr(record_[key], fallback);
}

// The key is copied into the binding, because the view passed in may point to text that is gone by
// the time body() runs.
void ErpForm::bind(std::string_view key, std::function<JsonBody()> write) {
    if (!key.empty())
        bindings_.push_back({std::string(key), std::move(write)});
}

ErpTextField* ErpForm::text(std::string_view key, const QString& label, const QString& fallback,
                            const QString& hint) {
    // The field has no parent yet; addRow(), addPair() or addTriple() gives it one by putting it
    // into the form's layout. The same goes for the fields made below.
    auto* field = new ErpTextField(label, prefill(key, fallback), hint);
    bind(key, [field] { return JsonBody(field->trimmedText().toStdString()); });
    return field;
}

ErpTextField* ErpForm::integer(std::string_view key, const QString& label, std::int64_t fallback,
                               const QString& shown, const QString& hint) {
    // `shown` and `fallback` are independent: with no record, a fallback of 40 and no `shown`, the
    // field starts empty and still sends 40.
    auto* field = new ErpTextField(label, prefill(key, shown), hint);
    // This is a hint for on-screen keyboards and rejects nothing, which is why the text is still
    // checked when it is read.
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    bind(key, [field, fallback] { return JsonBody(typedInteger(field->text(), fallback)); });
    return field;
}

ErpTextField* ErpForm::real(std::string_view key, const QString& label, double fallback,
                            const QString& shown, const QString& hint) {
    auto* field = new ErpTextField(label, prefill(key, shown), hint);
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    bind(key, [field, fallback] { return JsonBody(typedReal(field->text(), fallback)); });
    return field;
}

ErpTextField* ErpForm::password(std::string_view key, const QString& label, const QString& value,
                                const QString& hint) {
    auto* field = new ErpTextField(label, value, hint);
    field->lineEdit()->setEchoMode(QLineEdit::Password);
    field->lineEdit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                           Qt::ImhNoPredictiveText);
    // Read untrimmed, because spaces at either end may be part of the password.
    bind(key, [field] { return JsonBody(field->text().toStdString()); });
    return field;
}

ErpMultiLineField* ErpForm::multiLine(std::string_view key, const QString& label,
                                      const QString& fallback, int lines) {
    auto* field = new ErpMultiLineField(label, prefill(key, fallback), lines);
    bind(key, [field] { return JsonBody(field->trimmedText().toStdString()); });
    return field;
}

ErpChoiceField* ErpForm::choice(std::string_view key, const QString& label,
                                QList<ErpChoice> choices, const QString& fallback,
                                ChoiceStart start) {
    const JsonValue recorded = record_[key];
    // Only a non-empty text in the record counts; null, a number or an empty text leaves the
    // fallback. For a recorded "Other" that is no entry, HoldRecordValue holds "Other" and
    // PickFromEntries holds the fallback.
    QString held = fallback;
    if (recorded.isText() && !recorded.textForm().isEmpty())
        held = start == HoldRecordValue
                   ? recorded.textForm()
                   : ErpChoiceField::pick(choices, recorded.textForm(), fallback);
    // The entries are moved only here, since pick() above still reads them.
    auto* field = new ErpChoiceField(label, std::move(choices), held, fallback);
    bind(key, [field] { return JsonBody(field->value().toStdString()); });
    return field;
}

ErpCheckField* ErpForm::check(std::string_view key, const QString& label, bool fallback) {
    const JsonValue recorded = record_[key];
    // The fallback is for a missing or null value alone: a recorded false stays unchecked even
    // when the fallback is true.
    const bool checked = recorded.isAbsentOrNull() ? fallback : recorded.isTrue();
    auto* field = new ErpCheckField(label, checked);
    bind(key, [field] { return JsonBody(field->isChecked()); });
    return field;
}

ErpDateField* ErpForm::date(std::string_view key, const QString& label, QDate fallback, QDate first,
                            QDate last) {
    const QString recorded = prefill(key);
    // "2024-03-05T08:30:00" is cut to "2024-03-05", and a text without "T" is taken whole. An
    // empty or unreadable one gives an invalid date and so the fallback.
    const QDate day = QDate::fromString(recorded.section(u'T', 0, 0), Qt::ISODate);
    auto* field = new ErpDateField(label, day.isValid() ? day : fallback, first, last);
    bind(key, [field] { return JsonBody(field->isoText().toStdString()); });
    return field;
}

ErpSearchChoiceField* ErpForm::person(std::string_view key, const QString& label,
                                      QList<ErpSearchEntry> entries) {
    auto* field = new ErpSearchChoiceField(label, std::move(entries), prefill(key));
    // The return type is spelled out because the branches return null, a number or a text. "42"
    // goes out as the number 42 and "a7" as text; digits that parseIntegerText() turns down fall
    // through and go out as text as well.
    bind(key, [field]() -> JsonBody {
        const QString value = field->value();
        if (value.isEmpty())
            return nullptr;
        if (isDecimalDigits(value))
            if (const std::optional<std::int64_t> id = parseIntegerText(value))
                return *id;
        return value.toStdString();
    });
    return field;
}

void ErpForm::constant(std::string_view key, JsonBody value) {
    // The closure returns a copy, so body() can be called again with the same result.
    bind(key, [value = std::move(value)] { return value; });
}

void ErpForm::addRow(QWidget* field) {
    layout_->addWidget(field);
}

void ErpForm::addPair(QWidget* left, QWidget* right) {
    auto* pair = new QHBoxLayout;
    pair->setSpacing(14);
    // Equal stretch factors share the spare width evenly between the two fields.
    pair->addWidget(left, 1);
    pair->addWidget(right, 1);
    layout_->addLayout(pair);
}

void ErpForm::addTriple(QWidget* first, QWidget* second, QWidget* third) {
    auto* line = new QHBoxLayout;
    line->setSpacing(14);
    for (QWidget* field : {first, second, third})
        line->addWidget(field, 1);
    layout_->addLayout(line);
}

namespace {

// The text a required field holds, trimmed, or a choice's or person's value; check boxes count
// as filled.
QString requiredText(QWidget* field) {
    if (auto* text = qobject_cast<ErpTextField*>(field))
        return text->trimmedText();
    // This is the held value, so a record's value that is no entry still counts as filled.
    if (auto* choice = qobject_cast<ErpChoiceField*>(field))
        return choice->value();
    if (auto* lines = qobject_cast<ErpMultiLineField*>(field))
        return lines->trimmedText();
    if (auto* person = qobject_cast<ErpSearchChoiceField*>(field))
        return person->value();
    // Date fields end up here too; any non-empty text would do, since the caller only tests for
    // emptiness.
    return QStringLiteral("filled");
}

} // namespace

// Repeated calls add to the list, and its order decides which empty field firstUnfilled() reports.
void ErpForm::requireFilled(std::initializer_list<QWidget*> fields) {
    for (QWidget* field : fields)
        requiredWidgets_.append(field);
}

bool ErpForm::requiredFilled() const {
    return firstUnfilled() == nullptr;
}

QWidget* ErpForm::firstUnfilled() const {
    for (QWidget* field : requiredWidgets_) {
        if (requiredText(field).isEmpty())
            return field;
    }
    return nullptr;
}

JsonBody ErpForm::body() const {
    // Starting from an object makes a form without bindings yield an empty object and not null.
    JsonBody body = JsonBody::object();
    // When two bindings share a key, the later one overwrites the value of the earlier one.
    for (const Binding& binding : bindings_)
        body[binding.key] = binding.write();
    return body;
}

} // namespace erp
