#pragma once

// ErpFilterStrip: a wrapping row of labelled drop-downs that narrow what a page shows.
//
//   auto* filters = new ErpFilterStrip;
//   filters->addChoice(QStringLiteral("class"), QStringLiteral("Class"), classChoices, classId);
//   filters->addChoice(QStringLiteral("section"), QStringLiteral("Section"), sections, {});
//   connect(filters, &ErpFilterStrip::changed, this, [this] { _load(); });
//   filters->value(QStringLiteral("class"));
//
// Each choice shows `current` when it is one of its entries, else its first entry. `changed` is
// emitted when the user picks an entry other than the one shown, never by the strip itself.

#include "kit/form/erp_form.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;

namespace erp {

class ErpFlowLayout;

class ErpFilterStrip : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpFilterStrip)

public:
    explicit ErpFilterStrip(QWidget* parent = nullptr);

    // Adds a caption and its drop-down at the end of the strip; a key is added once.
    QComboBox* addChoice(const QString& key, const QString& label, QList<ErpChoice> choices,
                         const QString& current);
    // Replaces a choice's entries (the sections of another class), showing `current` or the first.
    void setChoices(const QString& key, QList<ErpChoice> choices, const QString& current);
    // The value shown for `key`; empty for an unknown key or a choice without entries.
    QString value(const QString& key) const;
    QComboBox* comboBox(const QString& key) const;

signals:
    void changed(const QString& key, const QString& value);

private:
    struct Filter {
        QComboBox* combo;
        QList<ErpChoice> choices;
        // The value of the last pick or fill, so picking the shown entry again is no change.
        QString shown;
    };

    void fill(Filter& filter, QList<ErpChoice> choices, const QString& current);

    ErpFlowLayout* layout_;
    QHash<QString, Filter> filters_;
};

} // namespace erp
