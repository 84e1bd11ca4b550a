#pragma once

// ErpForm: the form builder of the module dialogs. Its fields are bound to the keys of the
// request body: each is prefilled from the record being edited (or its fallback), and body()
// writes them in the order they were made, each in its own way (texts trimmed, typed numbers
// with their fallbacks, choice values). Placing them is separate: one per line, two or three
// side by side.
//
//   ErpForm* form = dialog->form();
//   form->setRecord(student);                       // none when creating
//   auto* admission = form->text("admission_number", QStringLiteral("Admission Number *"),
//                                QStringLiteral("ADM-123"));
//   auto* roll = form->text("roll_number", QStringLiteral("Roll Number"));
//   auto* capacity = form->integer("capacity", QStringLiteral("Capacity"), 40);
//   auto* gender = form->choice("gender", QStringLiteral("Gender"), genders,
//                               QStringLiteral("Male"), ErpForm::HoldRecordValue);
//   form->addPair(admission, roll);
//   form->addTriple(capacity, gender, form->check("is_active", QStringLiteral("Active"), true));
//   form->requireFilled({admission});
//   form->body();     // {"admission_number": "...", "roll_number": "...", "capacity": 40, ...}
//
// A choice starts at the record's value when that is one of its entries, else at its fallback.
// With HoldRecordValue it keeps a record's value that is no entry (shown as the fallback entry)
// until the user picks one, so that an edit does not change what it did not touch.

#include "models/json_body.h"
#include "models/json_value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace erp {

class ErpDateField;
class ErpSearchChoiceField;
struct ErpSearchEntry;

// Typed form numbers: the trimmed text parsed as a finite decimal (no "nan", "inf", hex or
// out-of-range values), else the fallback. A whole number is decimal digits after an optional
// sign.
std::int64_t typedInteger(const QString& text, std::int64_t fallback);
double typedReal(const QString& text, double fallback = 0.0);

class ErpFormField : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpFormField)

public:
    ErpFormField(const QString& label, QWidget* editor, QWidget* parent = nullptr);
    QLabel* caption() const { return caption_; }
    QWidget* editor() const { return editor_; }

private:
    QLabel* caption_;
    QWidget* editor_;
};

class ErpTextField : public ErpFormField {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpTextField)

public:
    ErpTextField(const QString& label, const QString& value, const QString& hint,
                 QWidget* parent = nullptr);
    QLineEdit* lineEdit() const;
    QString text() const;
    QString trimmedText() const;
};

class ErpMultiLineField : public ErpFormField {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpMultiLineField)

public:
    ErpMultiLineField(const QString& label, const QString& value, int lines,
                      QWidget* parent = nullptr);
    QPlainTextEdit* textEdit() const;
    QString text() const;
    QString trimmedText() const;
};

struct ErpChoice {
    QString value;
    QString label;
};

class ErpChoiceField : public ErpFormField {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpChoiceField)

public:
    ErpChoiceField(const QString& label, QList<ErpChoice> choices, const QString& held,
                   const QString& fallback, QWidget* parent = nullptr);
    QComboBox* comboBox() const;
    // The held value: the initial one until the user picks an entry.
    QString value() const { return held_; }
    // `candidate` when it is one of the entries' values, else `fallback`.
    static QString pick(const QList<ErpChoice>& choices, const QString& candidate,
                        const QString& fallback);

signals:
    void valueChanged(const QString& value);

private:
    QList<ErpChoice> choices_;
    QString held_;
};

class ErpCheckField : public ErpFormField {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpCheckField)

public:
    ErpCheckField(const QString& label, bool checked, QWidget* parent = nullptr);
    QCheckBox* checkBox() const;
    bool isChecked() const;
};

class ErpForm : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpForm)

public:
    enum ChoiceStart { PickFromEntries, HoldRecordValue };

    explicit ErpForm(QWidget* parent = nullptr);

    // The record the fields are prefilled from; set it before making them.
    void setRecord(JsonValue record);
    const JsonValue& record() const { return record_; }
    bool editing() const { return !record_.isAbsentOrNull(); }
    // The record's value for `key` as text, or the fallback when missing or null.
    QString prefill(std::string_view key, const QString& fallback = {}) const;

    // Bound fields, written into body() in the order they are made. An empty key makes a field
    // that is shown but not sent.
    ErpTextField* text(std::string_view key, const QString& label, const QString& fallback = {},
                       const QString& hint = {});
    // A typed whole number: the trimmed text, else `fallback`.
    ErpTextField* integer(std::string_view key, const QString& label, std::int64_t fallback,
                          const QString& shown = {}, const QString& hint = {});
    // A typed real (money): the trimmed text, else `fallback`.
    ErpTextField* real(std::string_view key, const QString& label, double fallback = 0.0,
                       const QString& shown = {}, const QString& hint = {});
    // A password: sent as typed, never prefilled.
    ErpTextField* password(std::string_view key, const QString& label, const QString& value = {},
                           const QString& hint = {});
    ErpMultiLineField* multiLine(std::string_view key, const QString& label,
                                 const QString& fallback = {}, int lines = 3);
    ErpChoiceField* choice(std::string_view key, const QString& label, QList<ErpChoice> choices,
                           const QString& fallback, ChoiceStart start = PickFromEntries);
    ErpCheckField* check(std::string_view key, const QString& label, bool fallback);
    // A calendar day sent as "yyyy-MM-dd": the record's day (its text before "T") when it reads
    // as one, else `fallback`; picked in the window between first and last.
    ErpDateField* date(std::string_view key, const QString& label, QDate fallback,
                       QDate first = QDate(2020, 1, 1), QDate last = QDate(2035, 1, 1));
    // One of many people, found by typing: sent as the chosen entry's id (a whole number when
    // it reads as one, null when there is nobody to choose). The record's value is preselected
    // when it is listed, else the first entry.
    ErpSearchChoiceField* person(std::string_view key, const QString& label,
                                 QList<ErpSearchEntry> entries);
    // A value sent without a field (a fixed kind, a held id).
    void constant(std::string_view key, JsonBody value);

    void addRow(QWidget* field);
    void addPair(QWidget* left, QWidget* right);
    void addTriple(QWidget* first, QWidget* second, QWidget* third);

    // The fields whose trimmed text (a choice or a person: the chosen value) must not be empty
    // for the primary action to run.
    void requireFilled(std::initializer_list<QWidget*> fields);
    bool requiredFilled() const;
    // The first required field that is empty, for the focus.
    QWidget* firstUnfilled() const;

    JsonBody body() const;

private:
    struct Binding {
        std::string key;
        std::function<JsonBody()> write;
    };
    void bind(std::string_view key, std::function<JsonBody()> write);

    QVBoxLayout* layout_;
    JsonValue record_;
    std::vector<Binding> bindings_;
    QList<QWidget*> requiredWidgets_;
};

} // namespace erp
