#pragma once

// AttendanceRegisterFrame: the frame of a register dialog, inside the window, that a click
// beside it does not close: a teal header band (title, a line that names the register, ×), a
// tinted strip of labelled controls, a line with the register badge and the bulk buttons at
// the left and the search at the right, the roster area that takes the remaining height, and a
// tinted footer (the dialog's own widgets and the counters at the left, "Close" and "Save
// Attendance Register" at the right).
//
// Its load guard keeps a register from being saved under a choice it was not loaded for: a
// load begun for a new choice clears the roster at once, only the latest load's answer is
// taken, and "Save" (and anything the dialog ties to ready()) stays off until a load for the
// current choice has succeeded.
//
//   auto* frame = new AttendanceRegisterFrame(this, look, model);
//   const auto ticket = frame->beginLoad();
//   auto answer = co_await attempt(api.fetchAttendanceRegister(...));
//   if (!self || !frame->isLatestLoad(ticket)) co_return;
//   ... model->setRoster(...) on success ...
//   frame->finishLoad(ticket, bool(answer));
//
// Enter never saves (a register has many rows); Escape, × and "Close" close with no result;
// Ctrl+F goes to the search.

#include "kit/dialog/erp_overlay_dialog.h"
#include "look/erp_theme.h"
#include "kit/async/erp_load_guard.h"

#include "look/erp_theme.h"
#include <QList>
#include <QString>

#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace erp {

class AttendanceRosterModel;
class AttendanceRosterView;
class ErpBadge;
class ErpElidedLabel;
class ErpSpinner;

class AttendanceRegisterFrame : public ErpResultDialog<std::optional<QString>> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceRegisterFrame)

public:
    struct Look {
        QString title;
        QString searchHint;
        // Largest size of the panel, and its least distance from the window's edges (left and
        // right, top and bottom).
        QSize maxSize;
        QSize margins;
    };
    struct Counter {
        QString text;
        ErpColor color;
    };

    AttendanceRegisterFrame(QWidget* context, const Look& look, AttendanceRosterModel* model);

    AttendanceRosterModel* model() const { return model_; }
    AttendanceRosterView* rosterView() const { return view_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }
    ErpBadge* registerBadge() const { return badge_; }
    QLabel* subtitleLabel() const;

    void setSubtitle(const QString& text);
    // A captioned control in the strip under the band; the block is returned so that it can be
    // hidden.
    QWidget* addControl(const QString& caption, QWidget* control);
    // After the register badge, on the line above the roster.
    void addToolbarWidget(QWidget* widget);
    // At the left of the footer, before the counters.
    void addFooterWidget(QWidget* widget);
    void setRegisterBadge(ErpTone tone, const QString& text);
    void setCounters(const QList<Counter>& counters);
    // What the roster area shows when no row passes the search; an empty title shows the text
    // alone.
    void setEmptyNotice(const QString& title, const QString& text);

    // The load guard.
    ErpLoadGuard::Ticket beginLoad();
    bool isLatestLoad(ErpLoadGuard::Ticket ticket) const { return guard_.isLatest(ticket); }
    void finishLoad(ErpLoadGuard::Ticket ticket, bool succeeded);
    bool loading() const { return guard_.loading(); }
    // The roster shown was loaded for the current choice.
    bool ready() const { return guard_.ready(); }

    void setSaving(bool saving);
    bool saving() const { return saving_; }

    // Brings the roster area and the save button in line with the state.
    void refresh();

signals:
    void saveRequested();
    // "Retry" under a failed load.
    void retryRequested();

private:
    QWidget* buildBand(const QString& title);
    QWidget* buildNotice();
    QWidget* buildFailedNotice();

    AttendanceRosterModel* model_;
    ErpLoadGuard guard_;
    bool saving_ = false;
    bool focusedRoster_ = false;

    ErpElidedLabel* subtitle_ = nullptr;
    QPushButton* close_ = nullptr;
    QHBoxLayout* controls_ = nullptr;
    QHBoxLayout* toolbar_ = nullptr;
    ErpBadge* badge_ = nullptr;
    QLineEdit* search_ = nullptr;
    QStackedWidget* area_ = nullptr;
    ErpSpinner* areaSpinner_ = nullptr;
    AttendanceRosterView* view_ = nullptr;
    QWidget* notice_ = nullptr;
    QLabel* noticeTitle_ = nullptr;
    QLabel* noticeText_ = nullptr;
    QWidget* failed_ = nullptr;
    QHBoxLayout* footerStart_ = nullptr;
    QHBoxLayout* counters_ = nullptr;
    QPushButton* closeFooter_ = nullptr;
    QPushButton* save_ = nullptr;
    ErpSpinner* saveSpinner_ = nullptr;
};

} // namespace erp
