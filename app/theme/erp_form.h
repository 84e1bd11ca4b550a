#pragma once

// ErpForm: the form builder of the module dialogs. Fields are made by the form and then placed,
// one per line or two side by side; each has its caption above it.
//
//   auto* form = new ErpForm;
//   auto* admission = form->text(QStringLiteral("Admission Number *"), prefill);
//   auto* roll = form->text(QStringLiteral("Roll Number"), row["roll_number"].textForm());
//   form->addPair(admission, roll);
//   auto* gender = form->choice(QStringLiteral("Gender"), {{"Male", "Male"}, ...}, heldGender);
//   form->addRow(form->multiLine(QStringLiteral("Reason"), {}));
//   ...
//   admission->trimmedText(); gender->value();
//
// A choice holds a value that may lie outside its entries (a value read from a record is kept
// until the user picks an entry); it shows the held value when it is one of the entries, else
// the given fallback entry. A page whose drop-down starts at its default when the record's value
// is not one of the entries holds ErpChoiceField::pick(entries, recordValue, fallback) instead.

#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace erp {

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
    explicit ErpForm(QWidget* parent = nullptr);

    ErpTextField* text(const QString& label, const QString& value, const QString& hint = {});
    // A text field for a typed number; the page parses it when the form is sent.
    ErpTextField* number(const QString& label, const QString& value, const QString& hint = {});
    ErpTextField* password(const QString& label, const QString& value, const QString& hint = {});
    ErpMultiLineField* multiLine(const QString& label, const QString& value, int lines = 3);
    ErpChoiceField* choice(const QString& label, QList<ErpChoice> choices, const QString& held,
                           const QString& fallback = {});
    ErpCheckField* check(const QString& label, bool checked);

    void addRow(QWidget* field);
    void addPair(QWidget* left, QWidget* right);

private:
    QVBoxLayout* layout_;
};

} // namespace erp
