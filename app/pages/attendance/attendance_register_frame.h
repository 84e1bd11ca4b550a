#pragma once

// AttendanceRegisterFrame: the frame of a register dialog, inside the window, that a click
// beside it does not close: a teal header band (title, a line that names the register, ×), a
// tinted strip of labelled controls, a line with the register badge and the bulk buttons at
// the left and the search at the right, the roster area that takes the remaining height, and a
// tinted footer (the dialog's own widgets and the counters at the left, "Close" and "Save
// Attendance Register" at the right).
//
// The frame runs the register's cycle; a side gives its own values in a Look, adds its controls
// and answers the request that loads its register, how it reads the answer and the request that
// saves it. Its load guard keeps a register from being saved under a choice it was not loaded for:
// a load begun for a new choice clears the roster at once, only the latest load's answer is
// taken, and "Save" (and anything the dialog ties to ready()) stays off until a load for the
// current choice has succeeded.
//
//   class StaffAttendanceRegisterModal : public AttendanceRegisterFrame {
//       QCoro::Task<JsonValue> fetchRegister() override {
//           return service_.fetchStaffAttendance(isoDay(date()), scope_);
//       }
//       void showRegister(const JsonValue& answer) override { ... model()->setRoster(...); }
//       QCoro::Task<JsonValue> sendRegister() override { ... }
//       void render() override {
//           setRegisterBadge(ErpTone::Neutral, ...);
//           AttendanceRegisterFrame::render();
//       }
//   };
//   // its constructor adds its controls, then starts the first load: _loadRegister();
//
// Enter never saves (a register has many rows); Escape, × and "Close" close with no result,
// asking "Discard unsaved changes?" first when marks or fields were changed; Escape in the
// search clears it and nothing else; Ctrl+F goes to the search; the date chip, the first control, loads the register of its day.

#include "kit/async/erp_load_guard.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "look/erp_theme.h"
#include "models/json_value.h"

#include <QCoro/QCoroTask>
#include <QDate>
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

class AttendanceDateChip;
class AttendanceRosterModel;
class AttendanceRosterView;
class ErpBadge;
class ErpElidedLabel;
class ErpSpinner;

class AttendanceRegisterFrame : public ErpResultDialog<std::optional<QString>> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceRegisterFrame)

public:
    // A footer counter: the rows holding `code`, as `text` with %1 for their number; left out
    // when there are none unless it is shown `always`.
    struct Tally {
        QString code;
        QString text;
        ErpColor color;
        bool always = false;
    };
    struct Look {
        QString title;
        QString searchHint;
        // Largest size of the panel, and its least distance from the window's edges (left and
        // right, top and bottom).
        QSize maxSize;
        QSize margins;
        // The start of the message of a failed load.
        QString loadFailure;
        // What a save says when the service sends no message.
        QString savedMessage;
        QList<Tally> tallies;
    };

    AttendanceRosterModel* model() const { return model_; }
    AttendanceRosterView* rosterView() const { return view_; }
    QDate date() const { return date_; }
    AttendanceDateChip* dateChip() const { return dateChip_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }
    ErpBadge* registerBadge() const { return badge_; }
    QLabel* subtitleLabel() const;

    bool loading() const { return guard_.loading(); }
    // The roster shown was loaded for the current choice.
    bool ready() const { return guard_.ready(); }
    bool saving() const { return saving_; }

protected:
    AttendanceRegisterFrame(QWidget* context, const Look& look, AttendanceRosterModel* model,
                            QDate date);

    // The request for the register of the current choice.
    virtual QCoro::Task<JsonValue> fetchRegister() = 0;
    // Takes a loaded answer; throws (ResponseTypeError) when it cannot be read, and then must
    // have changed nothing.
    virtual void showRegister(const JsonValue& answer) = 0;
    // The request that saves the roster shown.
    virtual QCoro::Task<JsonValue> sendRegister() = 0;
    // Brings the dialog in line with its state; sides add their own parts.
    virtual void render();
    bool hasUnsavedChanges() override;
    void keyPressEvent(QKeyEvent* event) override;

    // Loads the register of the current choice; every change of choice starts one.
    void _loadRegister();
    void _markAll(const QString& code);

    void setSubtitle(const QString& text);
    // A captioned control in the strip under the band; the block is returned so that it can be
    // hidden.
    QWidget* addControl(const QString& caption, QWidget* control);
    // A bulk button after the register badge, on the line above the roster.
    QPushButton* addBulkButton(const QString& text, ErpColor color, const QString& icon,
                               const char* name);
    // One that marks every row `code`.
    void addMarkAllButton(const QString& text, ErpColor color, const QString& icon,
                          const QString& code, const char* name);
    // At the left of the footer, before the counters.
    void addFooterWidget(QWidget* widget);
    void setRegisterBadge(ErpTone tone, const QString& text);
    // What the roster area shows when no row passes the search; an empty title shows the text
    // alone.
    void setEmptyNotice(const QString& title, const QString& text);
    // Brings the roster area and the save button in line with the state.
    void refresh();

private:
    QWidget* buildBand(const QString& title);
    QWidget* buildNotice();
    QWidget* buildFailedNotice();
    QWidget* buildDateControl();
    QCoro::Task<> loadRoster();
    QCoro::Task<> _save();
    void setSaving(bool saving);
    void renderCounters();

    QString loadFailure_;
    QString savedMessage_;
    QList<Tally> tallies_;
    AttendanceRosterModel* model_;
    ErpLoadGuard guard_;
    bool saving_ = false;
    bool focusedRoster_ = false;
    QDate date_;

    ErpElidedLabel* subtitle_ = nullptr;
    AttendanceDateChip* dateChip_ = nullptr;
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
