/*
 * Lays out the bar above the page and fits it to the width it gets. render() copies the state,
 * refills the session list and badge, then calls measureSteps() and fitParts(): the first records
 * how wide the row is after each step of giving parts up, the second applies the fewest steps that
 * fit. Resizing repeats only the second. Both menus are rebuilt from the stored state each time
 * they open, and user actions leave through the callbacks in actions_.
 */
#include "shell/shell_header.h"

#include "kit/widgets/erp_badge.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_combo_box.h"
#include "kit/widgets/erp_elided_label.h"
#include "kit/widgets/erp_pill.h"
#include "look/erp_theme.h"
#include "pages/page_keys.h"
#include "shell/shell_menu_item.h"

#include <QChildEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace erp {

namespace {

// A button whose face is its child widgets; it paints only a soft hover.
class FaceButton : public QAbstractButton {
public:
    // Takes focus by Tab only, so a click leaves no focus ring. WA_Hover makes Qt repaint on enter
    // and leave, which paintEvent() relies on to show and remove the hover.
    explicit FaceButton(QWidget* parent = nullptr)
        : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
    }
    // QAbstractButton has no size of its own to suggest, so the size comes from the layout that
    // holds the face.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
    void childEvent(QChildEvent* event) override {
        // Mouse events pass through the child widgets to the button; otherwise a label would sit
        // between the pointer and the button. It is done as children arrive, so whoever fills the
        // face need not think of it.
        if (event->added() && event->child()->isWidgetType())
            static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
        QAbstractButton::childEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        if (!underMouse() && !hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Focus adds a ring; hover alone fills the shape without an outline.
        painter.setPen(hasFocus() ? QPen(ErpTheme::focusBorder(), 1.5) : QPen(Qt::NoPen));
        painter.setBrush(ErpTheme::pageBackground());
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }
};

} // namespace

// The search box: it looks like a field but only opens the palette. In a narrow header it is
// narrower, its text cut, and at the narrowest a round icon.
class ShellSearchPill : public FaceButton {
public:
    static constexpr auto kPlaceholder = "Search student, staff, class...";
    static constexpr int kWidth = 290;
    static constexpr int kNarrowest = 170;

    ShellSearchPill()
        : text_(new ErpElidedLabel(QString::fromLatin1(kPlaceholder),
                                   ErpTheme::text(13, ErpTheme::placeholderText()))) {
        setObjectName(QStringLiteral("headerSearch"));
        setAccessibleName(QString::fromLatin1(kPlaceholder));
        text_->setObjectName(QStringLiteral("headerSearchText"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 0, 14, 0);
        layout->setSpacing(8);
        layout->addWidget(text_, 1);
        layout->addWidget(
            ErpTheme::iconLabel(QStringLiteral("search"), 18, ErpTheme::placeholderText()));
        // Must come after the layout is built, as setWidth() changes that layout's margins.
        setWidth(kWidth);
    }

    // From kNarrowest to kWidth with its text; below, the icon alone.
    void setWidth(int width) {
        const bool iconOnly = width < kNarrowest;
        text_->setVisible(!iconOnly);
        // With the icon alone, 10 + 18 + 10 fills the 38 pixels exactly and centres the icon.
        layout()->setContentsMargins(iconOnly ? 10 : 16, 0, iconOnly ? 10 : 14, 0);
        // The tooltip stands in for the text only while the text is hidden.
        setToolTip(iconOnly ? QString::fromLatin1(kPlaceholder) : QString());
        setFixedSize(iconOnly ? kHeight : width, kHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the one-pixel outline on whole pixels and keeps it inside the
        // widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(hasFocus() ? ErpTheme::focusBorder() : ErpTheme::border(), 1));
        painter.setBrush(underMouse() ? ErpTheme::divider() : ErpTheme::pageBackground());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    static constexpr int kHeight = 38;
    ErpElidedLabel* text_;
};

// The session drop-down: a name cut to its room keeps the current session's " ★", and then
// shows whole as the tooltip.
class ShellSessionCombo : public ErpComboBox {
public:
    ShellSessionCombo() {
        // The size hint follows the entries, and ShellHeader takes it as the combo's full width
        // when it shares out the room.
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(this, &QComboBox::currentIndexChanged, this, [this] { describe(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // Only the painted text is shortened; the combo's entry stays whole. The style's own cut
        // at the right end would drop the star first.
        option.currentText = shownEntry(option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        paintChevron(painter);
    }
    void resizeEvent(QResizeEvent* event) override {
        ErpComboBox::resizeEvent(event);
        // The same entry may fit at one width and be cut at another, so the tooltip is settled
        // again on resize.
        describe();
    }

private:
    // Used for both painting and the tooltip, so the tooltip appears exactly when the painted text
    // differs from the entry.
    QString shownEntry(const QStyleOptionComboBox& option) const {
        const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, this);
        return sessionEntryIn(option.currentText, fontMetrics(), room.width());
    }
    void describe() {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        setToolTip(shownEntry(option) == option.currentText
                       ? QString()
                       : ErpTheme::plainToolTip(option.currentText));
    }
};

namespace {

// A filled circle showing an icon or a letter.
class Avatar : public QWidget {
public:
    // When both are given, the icon wins; the letter is drawn only if the icon is empty.
    Avatar(int side, ErpColor fill, ErpColor ink, QString icon, QString letter)
        : fill_(fill)
        , ink_(ink)
        , icon_(std::move(icon))
        , letter_(std::move(letter)) {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colours are resolved at each paint rather than stored, so a repaint shows what they
        // stand for at that time.
        painter.setBrush(fill_.current());
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(ink_.current());
        if (!icon_.isEmpty()) {
            painter.setFont(ErpTheme::iconFont(width() * 0.55));
            painter.drawText(rect(), Qt::AlignCenter, icon_);
        } else {
            painter.setFont(ErpTheme::font(width() * 0.42, QFont::Bold));
            painter.drawText(rect(), Qt::AlignCenter, letter_);
        }
    }

private:
    ErpColor fill_;
    ErpColor ink_;
    QString icon_;
    QString letter_;
};

// The user card at the top of the user menu.
class GradientCard : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, ErpTheme::avatarGradientStart());
        gradient.setColorAt(1, ErpTheme::avatarGradientEnd());
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// An icon and a text, for the user menu's entries.
ShellMenuItem* iconTextItem(const QString& icon, const QString& text, ErpColor color,
                            std::function<void()> onChosen) {
    auto* item = new ShellMenuItem(text, std::move(onChosen));
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(12, 9, 12, 9);
    layout->setSpacing(10);
    layout->addWidget(ErpTheme::iconLabel(icon, 18, color));
    layout->addWidget(ErpTheme::label(text, ErpTheme::text(13.5, color, QFont::DemiBold)), 1);
    return item;
}

// Margins of 4 above and below leave one pixel of the 9 for the rule itself.
QWidget* menuDivider() {
    auto* line = new QWidget;
    line->setFixedHeight(9);
    line->setObjectName(QStringLiteral("menuDivider"));
    auto* layout = new QVBoxLayout(line);
    layout->setContentsMargins(6, 4, 6, 4);
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    ErpTheme::fillBackground(rule, ErpTheme::border());
    layout->addWidget(rule);
    return line;
}

} // namespace

// Returns the entry whole when it fits. Otherwise a starred entry has its star set aside, the name
// cut to what remains, and the star put back: with room for 100 and a star 15 wide, the name gets
// 85. An entry without a star is cut over the full room.
QString sessionEntryIn(const QString& entry, const QFontMetrics& metrics, int room) {
    const QString star = QStringLiteral(" ★");
    if (metrics.horizontalAdvance(entry) <= room)
        return entry;
    if (!entry.endsWith(star))
        return metrics.elidedText(entry, Qt::ElideRight, room);
    return metrics.elidedText(entry.chopped(star.size()), Qt::ElideRight,
                              room - metrics.horizontalAdvance(star)) +
           star;
}

// An empty name gives "U"; "ana" gives "A".
QString userInitial(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("U");
    // A character outside the basic plane is two UTF-16 units: never show half of it.
    const bool pair =
        name.size() > 1 && name.at(0).isHighSurrogate() && name.at(1).isLowSurrogate();
    return name.left(pair ? 2 : 1).toUpper();
}

ShellHeader::ShellHeader(ShellHeaderActions actions, QWidget* parent)
    : QWidget(parent)
    , actions_(std::move(actions))
    , notificationsMenu_(new QMenu(this))
    , userMenu_(new QMenu(this)) {
    setObjectName(QStringLiteral("shellHeader"));
    setFixedHeight(kHeight);
    notificationsMenu_->setObjectName(QStringLiteral("notificationsMenu"));
    userMenu_->setObjectName(QStringLiteral("userMenu"));
    // Rounded corners need the window behind them to show through.
    for (QMenu* menu : {notificationsMenu_, userMenu_})
        menu->setAttribute(Qt::WA_TranslucentBackground);

    auto* toggle = ErpButtons::icon(QStringLiteral("menu"), QStringLiteral("Toggle Sidebar"),
                                    ErpTheme::bodyText());
    toggle->setObjectName(QStringLiteral("toggleSidebar"));
    // A click leaves no focus ring; the keyboard still reaches it with Tab.
    toggle->setFocusPolicy(Qt::TabFocus);
    connect(toggle, &QPushButton::clicked, this, [this] { actions_.toggleSidebar(); });

    search_ = new ShellSearchPill;
    connect(search_, &QAbstractButton::clicked, this, [this] { actions_.openPalette(); });

    auto* layout = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the parts off the border line that paintEvent() draws there.
    layout->setContentsMargins(14, 0, 18, 1);
    layout->setSpacing(12);
    layout->addWidget(toggle);
    layout->addWidget(search_);
    layout->addStretch(1);
    layout->addWidget(buildSessionSelector());
    layout->addWidget(buildNotificationsButton());
    layout->addWidget(buildUserButton());
    // Comes last because it shows, hides and resizes parts that the build methods above create.
    // The fitting itself waits for render() or the first show.
    measureSteps();
}

QWidget* ShellHeader::buildSessionSelector() {
    sessionPill_ = new ErpPill(ErpTheme::surface(), ErpTheme::border());
    sessionPill_->setObjectName(QStringLiteral("sessionSelector"));
    sessionPill_->setFixedHeight(38);
    auto* layout = new QHBoxLayout(sessionPill_);
    layout->setContentsMargins(14, 0, 6, 0);
    layout->setSpacing(6);
    layout->addWidget(
        ErpTheme::iconLabel(QStringLiteral("calendar_month"), 16, ErpTheme::secondary()));
    sessionCaption_ = ErpTheme::label(QStringLiteral("Session"),
                                      ErpTheme::text(13, ErpTheme::secondary(), QFont::DemiBold));
    sessionBar_ = ErpTheme::label(QStringLiteral("|"), ErpTheme::text(13, ErpTheme::fieldBorder()));
    layout->addWidget(sessionCaption_);
    layout->addWidget(sessionBar_);
    sessions_ = new ShellSessionCombo;
    sessions_->setObjectName(QStringLiteral("sessionCombo"));
    sessions_->setAccessibleName(QStringLiteral("Session"));
    // Room at the end for the chevron.
    sessions_->setStyleSheet(QStringLiteral(
        "QComboBox, QComboBox:focus { border: none; background: transparent; padding: 4px 34px 4px "
        "4px; font-weight: 600; }"));
    layout->addWidget(sessions_);
    // activated fires only for the user's own choice. currentIndexChanged would also fire while
    // render() refills the list, and would report a session nobody picked.
    connect(sessions_, &QComboBox::activated, this,
            [this](int index) { actions_.chooseSession(sessions_->itemData(index).toLongLong()); });
    // Hidden until render() brings at least one session; a hidden pill takes no room in the row.
    sessionPill_->hide();
    return sessionPill_;
}

QPushButton* ShellHeader::buildNotificationsButton() {
    bell_ = ErpButtons::icon(QStringLiteral("notifications"), QStringLiteral("Notifications"),
                             ErpTheme::bodyText());
    bell_->setObjectName(QStringLiteral("notificationsButton"));
    bell_->setFocusPolicy(Qt::TabFocus);
    bell_->setFixedSize(40, 40);
    bellCount_ =
        ErpTheme::label(QStringLiteral("0"), ErpTheme::text(10, ErpTheme::onFill(), QFont::Bold));
    // The count lies on top of the bell and is in no layout, so render() has to size and place it.
    bellCount_->setParent(bell_);
    bellCount_->setObjectName(QStringLiteral("notificationsCount"));
    bellCount_->setAlignment(Qt::AlignCenter);
    // Clicks on the count must reach the bell beneath it.
    bellCount_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ErpTheme::follow(bellCount_, [count = bellCount_] {
        // The radius of 8 is half the height of 16 that render() sets, which gives round ends.
        count->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px; padding: 0 4px;")
                                 .arg(ErpTheme::danger().name()));
    });
    connect(bell_, &QPushButton::clicked, this, &ShellHeader::openNotifications);
    return bell_;
}

QAbstractButton* ShellHeader::buildUserButton() {
    auto* face = new FaceButton;
    userButton_ = face;
    face->setObjectName(QStringLiteral("userMenuButton"));
    auto* layout = new QHBoxLayout(face);
    layout->setContentsMargins(6, 4, 8, 4);
    layout->setSpacing(10);
    layout->addWidget(
        new Avatar(34, ErpTheme::primary(), ErpTheme::onFill(), QStringLiteral("person"), {}));
    userTexts_ = new QWidget;
    auto* texts = new QVBoxLayout(userTexts_);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    userName_ = new ErpElidedLabel({}, ErpTheme::text(13.5, ErpTheme::headingText(), QFont::Bold));
    userName_->setObjectName(QStringLiteral("headerUserName"));
    // A long name is cut at 180 pixels, so it cannot take the row's width from the other parts.
    userName_->setMaximumWidth(180);
    userName_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    texts->addWidget(userName_);
    texts->addWidget(ErpTheme::label(QStringLiteral("Administrator"),
                                     ErpTheme::text(11.5, ErpTheme::mutedText())));
    layout->addWidget(userTexts_);
    layout->addWidget(
        ErpTheme::iconLabel(QStringLiteral("expand_more"), 18, ErpTheme::mutedText()));
    connect(face, &QAbstractButton::clicked, this, &ShellHeader::openUserMenu);
    return face;
}

// Must run again whenever the state changes, as the header keeps its own copy. Changed texts and
// sessions alter the widths of the parts, so the steps are measured anew before the row is fitted.
void ShellHeader::render(const ShellHeaderState& state) {
    // Kept for later: the menus are filled from this copy when they open, and applySteps() takes
    // the user's name from it.
    state_ = state;
    sessionPill_->setVisible(!state.sessions.empty());
    sessions_->clear();
    for (const AcademicSessionItem& session : state.sessions)
        sessions_->addItem(session.name + (session.isCurrent ? QStringLiteral(" ★") : QString()),
                           QVariant::fromValue(qlonglong(session.id)));
    // No selected session, or an id that is not in the list, ends as index -1, which leaves the
    // combo without a current entry. The ids are stored and looked up as the same type, qlonglong,
    // so that they compare equal.
    const int selected =
        state.selectedSessionId
            ? sessions_->findData(QVariant::fromValue(qlonglong(*state.selectedSessionId)))
            : -1;
    sessions_->setCurrentIndex(selected);

    const QString count = QString::number(state.notices.size());
    bellCount_->setText(count);
    bellCount_->adjustSize();
    // At least 16 wide, so one digit sits in a circle and longer counts widen it. With the bell 40
    // wide, a count of width 16 lands at x = 40 - 16 - 2 = 22.
    bellCount_->resize(qMax(16, bellCount_->width()), 16);
    bellCount_->move(bell_->width() - bellCount_->width() - 2, 2);
    bell_->setAccessibleDescription(count + QStringLiteral(" notifications"));

    userName_->setText(state.user.name);
    userButton_->setAccessibleName(state.user.name);
    measureSteps();
    fitParts();
}

// Puts each part into its state for the given number of steps, in both directions: parts given up
// earlier come back when the number falls. measureSteps() uses it to try each step out, fitParts()
// to set the final one.
void ShellHeader::applySteps(std::size_t steps, int squeezed) {
    // The parts give way in this order: the user's name and role (still in the user menu and
    // the button's tooltip), the session's caption, the search box's width, the search box's
    // text, the session name's width. The part that narrows at the last step takes `squeezed`
    // (its narrowest when negative).
    const auto partWidth = [&](std::size_t step, int widest, int narrowest) {
        // Before its step a part is at its widest, past it at its narrowest; only at the step
        // itself does the squeezed width count.
        if (steps < step)
            return widest;
        return steps == step && squeezed >= 0 ? squeezed : narrowest;
    };
    userTexts_->setVisible(steps < kUserTexts);
    userButton_->setToolTip(steps < kUserTexts ? QString()
                                               : ErpTheme::plainToolTip(state_.user.name));
    // From the step that drops the text, the width passed is 0, which setWidth() turns into the
    // round icon.
    search_->setWidth(steps < kSearchText ? partWidth(kSearchWidth, ShellSearchPill::kWidth,
                                                      ShellSearchPill::kNarrowest)
                                          : 0);
    sessionCaption_->setVisible(steps < kSessionCaption);
    sessionBar_->setVisible(steps < kSessionCaption);
    const int session = sessions_->sizeHint().width();
    // A combo whose natural width is already below the floor keeps that width instead of being
    // widened to it.
    const int shown = partWidth(kSessionWidth, session, qMin(kNarrowestSession, session));
    if (shown == session) {
        // Lifts the limits an earlier setFixedWidth() left behind; otherwise the combo would stay
        // narrow after the header has grown again.
        sessions_->setMinimumWidth(0);
        sessions_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        sessions_->setFixedWidth(shown);
    }
    // The parts' own layouts changed: their size hints are asked afresh.
    for (QWidget* part :
         {static_cast<QWidget*>(userButton_), static_cast<QWidget*>(sessionPill_)}) {
        part->layout()->invalidate();
        part->updateGeometry();
    }
    // The header's own layout caches its size hint too, and measureSteps() reads that hint
    // straight after this call.
    layout()->invalidate();
}

// Tries each step with its part at the narrowest and records the width the whole row then asks
// for. Entry 0 is the full row, the last entry the tightest one.
void ShellHeader::measureSteps() {
    for (std::size_t steps = 0; steps < stepWidths_.size(); ++steps) {
        applySteps(steps, -1);
        stepWidths_[steps] = layout()->sizeHint().width();
    }
    // The trial runs leave the parts in the last step's state, so the remembered one no longer
    // holds. Clearing it makes the next fitParts() apply its result even if that is the same as
    // before.
    applied_.reset();
    // Both size hints come from the widths just measured, so the parent layout has to ask for them
    // again.
    updateGeometry();
}

void ShellHeader::fitParts() {
    // The fewest steps whose row fits; when the last one narrows a part, that part takes the
    // room there is.
    std::size_t steps = 0;
    // Stops at the last step even if that row is still too wide, since there is nothing further to
    // give up.
    while (steps + 1 < stepWidths_.size() && stepWidths_[steps] > width())
        ++steps;
    int squeezed = -1;
    if ((steps == kSearchWidth || steps == kSessionWidth) && stepWidths_[steps] < width()) {
        const int session = sessions_->sizeHint().width();
        const int narrowest =
            steps == kSearchWidth ? ShellSearchPill::kNarrowest : qMin(kNarrowestSession, session);
        const int widest = steps == kSearchWidth ? ShellSearchPill::kWidth : session;
        // The measured width already counts the part at its narrowest, so the room left over is
        // added to that. If the search step measured 700 and the header is 760 wide, the box gets
        // 170 + 60 = 230, and never more than its full 290.
        squeezed = qMin(widest, narrowest + width() - stepWidths_[steps]);
    }
    // Nothing is laid out again when the outcome is the one already in place, as with many small
    // resizes.
    if (applied_ == std::pair(steps, squeezed))
        return;
    applied_ = std::pair(steps, squeezed);
    applySteps(steps, squeezed);
}

// Asks for the full row, with no part given up.
QSize ShellHeader::sizeHint() const {
    return {stepWidths_.front(), kHeight};
}

// Lets the window shrink until each step has been used, not just to the full row's width.
QSize ShellHeader::minimumSizeHint() const {
    return {stepWidths_.back(), kHeight};
}

void ShellHeader::showEvent(QShowEvent* event) {
    // Shown, the parts have their style: measured again with it.
    QWidget::showEvent(event);
    measureSteps();
    fitParts();
}

void ShellHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The recorded widths do not depend on the header's own width, so a resize needs no new
    // measuring.
    fitParts();
}

void ShellHeader::popUnder(QMenu* menu, QWidget* anchor) {
    // The menu was just refilled, and its new width is needed for the position below.
    menu->adjustSize();
    // Lines up the right edges, 6 pixels under the anchor: a menu 320 wide under a bell 40 wide
    // starts at x = -280 relative to the bell. The menus belong to parts at the right end, so they
    // open inwards.
    const QPoint below =
        anchor->mapToGlobal(QPoint(anchor->width() - menu->width(), anchor->height() + 6));
    menu->popup(below);
}

void ShellHeader::openNotifications() {
    // Filled on each opening, so notices that arrived since the last one are there.
    fillNotificationsMenu();
    popUnder(notificationsMenu_, bell_);
}

void ShellHeader::openUserMenu() {
    fillUserMenu();
    popUnder(userMenu_, userButton_);
}

void ShellHeader::fillNotificationsMenu() {
    QMenu* menu = notificationsMenu_;
    // Removes the entries of the previous opening; without this they would pile up.
    menu->clear();
    menu->setMinimumWidth(320);

    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("notificationsHeader"));
    auto* headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(12, 8, 12, 8);
    headLayout->addWidget(ErpTheme::label(QStringLiteral("Notifications"), ErpTheme::heading(15)),
                          1);
    headLayout->addWidget(
        ErpBadge::primary(QString::number(state_.notices.size()) + QStringLiteral(" New")));
    addMenuCaption(menu, head);
    addMenuCaption(menu, menuDivider());

    if (state_.notices.empty()) {
        auto* empty = ErpTheme::label(QStringLiteral("No recent notices"),
                                      ErpTheme::text(13, ErpTheme::mutedText()));
        empty->setObjectName(QStringLiteral("notificationsEmpty"));
        empty->setContentsMargins(12, 10, 12, 12);
        addMenuCaption(menu, empty);
        return;
    }
    const std::size_t shown = std::min(state_.notices.size(), kMenuNotices);
    for (std::size_t i = 0; i < shown; ++i) {
        const NoticeItem& notice = state_.notices.at(i);
        // Each entry leads to the notices page as a whole, not to the notice clicked.
        auto* item = new ShellMenuItem(
            notice.title, [this] { actions_.navigate(QString::fromLatin1(page_key::kNotices)); });
        item->setObjectName(QStringLiteral("notificationItem"));
        auto* layout = new QVBoxLayout(item);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->setSpacing(2);
        auto* title = new ErpElidedLabel(notice.title,
                                         ErpTheme::text(13, ErpTheme::headingText(), QFont::Bold));
        auto* content =
            new ErpElidedLabel(notice.content, ErpTheme::text(12, ErpTheme::mutedText()));
        title->setMaximumWidth(300);
        content->setMaximumWidth(300);
        layout->addWidget(title);
        layout->addWidget(content);
        // The margins of 12 on both sides leave 284 pixels for the two texts; a longer title or
        // content is cut.
        item->setFixedWidth(308);
        item->addTo(menu);
    }
}

void ShellHeader::fillUserMenu() {
    QMenu* menu = userMenu_;
    menu->clear();
    menu->setMinimumWidth(270);

    auto* card = new GradientCard;
    card->setObjectName(QStringLiteral("userCard"));
    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(14, 14, 14, 14);
    cardLayout->setSpacing(12);
    // The empty icon is what makes the avatar draw the letter.
    auto* initial =
        new Avatar(42, ErpTheme::onDark(), ErpTheme::primary(), {}, userInitial(state_.user.name));
    initial->setObjectName(QStringLiteral("userInitial"));
    // The letter is painted, not held in a label, so a screen reader needs it as a name.
    initial->setAccessibleName(userInitial(state_.user.name));
    cardLayout->addWidget(initial);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    // Adds one line to the card, cut at 190 pixels so a long name or address does not widen the
    // menu.
    const auto cardText = [&](const QString& text, qreal px, QFont::Weight weight,
                              const char* name) {
        auto* label = new ErpElidedLabel(text, ErpTheme::text(px, ErpTheme::onDark(), weight));
        label->setObjectName(QString::fromLatin1(name));
        label->setMaximumWidth(190);
        texts->addWidget(label);
    };
    cardText(state_.user.name, 14, QFont::Bold, "userCardName");
    cardText(state_.user.displayRole(), 12, QFont::DemiBold, "userCardRole");
    cardText(state_.user.email, 12, QFont::Normal, "userCardEmail");
    cardLayout->addLayout(texts, 1);
    // The outer widget exists for its bottom margin: it leaves 4 pixels between the coloured card
    // and the first entry.
    auto* cardFrame = new QWidget;
    auto* frameLayout = new QVBoxLayout(cardFrame);
    frameLayout->setContentsMargins(0, 0, 0, 4);
    frameLayout->addWidget(card);
    addMenuCaption(menu, cardFrame);

    auto* settings = iconTextItem(
        QStringLiteral("settings"), QStringLiteral("School Settings"), ErpTheme::bodyText(),
        [this] { actions_.navigate(QString::fromLatin1(page_key::kSettings)); });
    settings->setObjectName(QStringLiteral("menuSchoolSettings"));
    settings->addTo(menu);
    addMenuCaption(menu, menuDivider());
    // Only passes the wish on through actions_; the header changes nothing of its own state when
    // the user signs out.
    auto* signOut = iconTextItem(QStringLiteral("logout"), QStringLiteral("Sign Out"),
                                 ErpTheme::danger(), [this] { actions_.signOut(); });
    signOut->setObjectName(QStringLiteral("menuSignOut"));
    signOut->addTo(menu);
}

void ShellHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ErpTheme::surface());
    // The bottom pixel row, kept free by the layout's bottom margin.
    painter.fillRect(QRect(0, height() - 1, width(), 1), ErpTheme::border());
}

} // namespace erp
