#pragma once

#include "look/erp_theme.h"
#include <QAbstractButton>

#include <optional>

namespace erp {

// One row of the sidebar: a plain entry, a group or a group's child. It paints itself from the
// looks the sidebar gives it.
class ShellSidebarRow : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellSidebarRow)

public:
    enum class Kind { Leaf, Group, Child };

    struct Looks {
        // Filled blue with a glow: the active entry or child.
        bool active = false;
        // The faint white fill of an open group or one with the active child.
        bool highlighted = false;
        bool open = false;
        bool expanded = true;
        ErpColor iconColor;
        ErpColor textColor;
        bool strongText = false;
    };

    ShellSidebarRow(Kind kind, const QString& key, const QString& label, const QString& icon,
                    QWidget* parent = nullptr);

    void setLooks(const Looks& looks);
    const Looks& looks() const { return looks_; }
    Kind kind() const { return kind_; }
    QString key() const { return key_; }
    QString label() const { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Kind kind_;
    QString key_;
    QString label_;
    QString icon_;
    Looks looks_;
};

} // namespace erp
