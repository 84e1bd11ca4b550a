#pragma once

// ErpPageHeader: the title bar of a page: title (heading 22) over subtitle (13, muted) on the
// left, the actions side by side on the right, wrapping onto further lines when they do not fit.
//
//   auto* header = new ErpPageHeader(QStringLiteral("Students List"), subtitle,
//                                    {searchField, addButton, refreshButton});

#include <QList>
#include <QWidget>

class QLabel;

namespace erp {

class ErpPageHeader : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpPageHeader)

public:
    ErpPageHeader(const QString& title, const QString& subtitle, const QList<QWidget*>& actions,
                  QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    void setTitle(const QString& title);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The title keeps at least this share of a narrow header; the actions wrap instead.
    int actionsWidth(int width) const;
    int titleHeight(int width) const;
    void arrange();

    QWidget* titleBlock_;
    QLabel* title_;
    QLabel* subtitle_;
    QWidget* actions_;
};

} // namespace erp
