#pragma once

// ErpFlashBanner: the success and error strips under a page header.
//
//   auto* banner = new ErpFlashBanner;
//   banner->setMessages(flash, loadError);     // std::optional<QString> each; none = no box
//   banner->setMessages(flash, loadError, text);      // text: the error's tooltip (its detail)
//   connect(banner, &ErpFlashBanner::dismissRequested, this, [this] { flash_.reset(); render(); });
//   connect(banner, &ErpFlashBanner::retryRequested, this, [this] { load(); });
//
// With neither text it takes no space; with both the green box comes first. Texts are plain.

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace erp {

class ErpFlashBanner : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpFlashBanner)

public:
    explicit ErpFlashBanner(QWidget* parent = nullptr);

    void setMessages(const std::optional<QString>& success, const std::optional<QString>& error,
                     const QString& errorDetail = {});

    QWidget* successBox() const { return successBox_; }
    QWidget* errorBox() const { return errorBox_; }
    QLabel* successLabel() const { return successText_; }
    QLabel* errorLabel() const { return errorText_; }
    QPushButton* dismissButton() const { return dismiss_; }
    QPushButton* retryButton() const { return retry_; }

signals:
    void dismissRequested();
    void retryRequested();

private:
    QWidget* successBox_;
    QLabel* successText_;
    QPushButton* dismiss_;
    QWidget* errorBox_;
    QLabel* errorText_;
    QPushButton* retry_;
};

} // namespace erp
