#pragma once

#include <QAbstractButton>

#include <functional>

class QMenu;
class QWidgetAction;

namespace erp {

// A row of the header's pop-up menus with contents of its own (an icon and a text, or a title
// over a line of content). Choosing it closes the menu, then runs its action.
class ShellMenuItem : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellMenuItem)

public:
    ShellMenuItem(const QString& accessibleName, std::function<void()> onChosen,
                  QWidget* parent = nullptr);

    // Puts the row into the menu; choosing it closes the menu first.
    QWidgetAction* addTo(QMenu* menu);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::function<void()> onChosen_;
};

// A row of a menu that cannot be chosen (a header, a card, an empty note).
QWidgetAction* addMenuCaption(QMenu* menu, QWidget* content);

} // namespace erp
