/*
 * Builds captioned input fields and lays them out in a form. Each field class creates its editor
 * and passes it to ErpFormField, which stacks the caption above it and keeps it as a plain
 * QWidget; the accessors of the field classes cast it back. The factory methods of ErpForm return
 * fields without a parent, and addRow() or addPair() then places them in the layout, which makes
 * the form their parent.
 */
#include "theme/erp_form.h"

#include "theme/erp_check_box.h"
#include "theme/erp_combo_box.h"
#include "theme/erp_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace erp {

namespace {

// Drops the mark of a required field, so that "First Name *" is announced as "First Name". Other
// labels stay unchanged.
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
    // Shows the beginning of a value longer than the field; a new line edit would otherwise have
    // its cursor at the end.
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

ErpFormField::ErpFormField(const QString& label, QWidget* editor, QWidget* parent)
    : QWidget(parent)
    , caption_(ErpTheme::label(label, ErpTheme::text(12.5, ErpTheme::bodyText(), QFont::DemiBold)))
    , editor_(editor) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(caption_);
    layout->addWidget(editor_);
    caption_->setBuddy(editor_);
    // A hidden caption takes no room in the layout, so a field without a label starts at its
    // editor.
    caption_->setVisible(!label.isEmpty());
}

ErpTextField::ErpTextField(const QString& label, const QString& value, const QString& hint,
                           QWidget* parent)
    : ErpFormField(label, makeLineEdit(label, value, hint), parent) {}

QLineEdit* ErpTextField::lineEdit() const {
    // The static cast holds because the constructor passes a QLineEdit as the editor. The other
    // field classes rely on the same match between constructor and accessor.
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
    // Tab moves on to the next field instead of typing a tab character, which keeps the form
    // usable from the keyboard.
    edit->setTabChangesFocus(true);
    const int lineHeight = edit->fontMetrics().lineSpacing();
    // Room for the text lines plus 22 pixels around them: 3 lines of 18 pixels give a height of
    // 76.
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

// What is shown and what is held may differ. With a held value outside the entries the box shows
// the fallback, while value() still returns the held one. If the fallback is no entry either,
// findData() gives -1 and the first entry is shown.
ErpChoiceField::ErpChoiceField(const QString& label, QList<ErpChoice> choices, const QString& held,
                               const QString& fallback, QWidget* parent)
    : ErpFormField(label, new ErpComboBox, parent)
    , choices_(std::move(choices))
    , held_(held) {
    QComboBox* combo = comboBox();
    combo->setAccessibleName(accessibleLabel(label));
    for (const ErpChoice& choice : choices_)
        combo->addItem(choice.label, choice.value);
    const QString shown = pick(choices_, held_, fallback);
    combo->setCurrentIndex(qMax(0, combo->findData(shown)));
    // activated comes only from a user's choice, not from setCurrentIndex(), so the held value
    // survives the setup above. It also fires when the user picks the entry already shown, which
    // is how a displayed fallback becomes the held value. Entries were added in the order of
    // choices_, so the index fits both lists.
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

// The check box carries the label itself, so the caption is left empty and stays hidden.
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

ErpTextField* ErpForm::text(const QString& label, const QString& value, const QString& hint) {
    return new ErpTextField(label, value, hint);
}

// The hint only suggests a number keyboard to input methods; it does not restrict what can be
// typed, so the text may still be no number.
ErpTextField* ErpForm::number(const QString& label, const QString& value, const QString& hint) {
    auto* field = new ErpTextField(label, value, hint);
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

ErpTextField* ErpForm::password(const QString& label, const QString& value, const QString& hint) {
    auto* field = new ErpTextField(label, value, hint);
    field->lineEdit()->setEchoMode(QLineEdit::Password);
    field->lineEdit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                           Qt::ImhNoPredictiveText);
    return field;
}

ErpMultiLineField* ErpForm::multiLine(const QString& label, const QString& value, int lines) {
    return new ErpMultiLineField(label, value, lines);
}

ErpChoiceField* ErpForm::choice(const QString& label, QList<ErpChoice> choices, const QString& held,
                                const QString& fallback) {
    return new ErpChoiceField(label, std::move(choices), held, fallback);
}

ErpCheckField* ErpForm::check(const QString& label, bool checked) {
    return new ErpCheckField(label, checked);
}

void ErpForm::addRow(QWidget* field) {
    layout_->addWidget(field);
}

// Equal stretch factors give both fields the same share of the line.
void ErpForm::addPair(QWidget* left, QWidget* right) {
    auto* pair = new QHBoxLayout;
    pair->setSpacing(14);
    pair->addWidget(left, 1);
    pair->addWidget(right, 1);
    layout_->addLayout(pair);
}

} // namespace erp
