/*
 * Builds labelled drop-downs in a wrapping layout and keeps, under each key, the combo, its
 * entries and the value last shown. Adding and refilling both go through fill(), which sets
 * entries, selection, tooltip and shown value together with the combo's signals blocked. A user's
 * pick reaches the lambda connected in addChoice(), which updates the shown value and then emits
 * changed(), while value() reads the combo's current row against the same entry list.
 */
#include "kit/widgets/erp_filter_strip.h"

#include "kit/layouts/erp_flow_layout.h"
#include "kit/widgets/erp_combo_box.h"
#include "look/erp_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace erp {

namespace {

// A drop-down never grows past this; a longer entry is cut and shown whole in its tooltip.
constexpr int kMaximumChoiceWidth = 280;
constexpr int kMinimumChoiceWidth = 96;

} // namespace

ErpFilterStrip::ErpFilterStrip(QWidget* parent)
    : QWidget(parent)
    , layout_(new ErpFlowLayout(this, Qt::AlignLeft, 16)) {
    setObjectName(QStringLiteral("erpFilterStrip"));
}

QComboBox* ErpFilterStrip::addChoice(const QString& key, const QString& label,
                                     QList<ErpChoice> choices, const QString& current) {
    // A repeated key returns the existing combo and drops the new label, entries and current
    // value; setChoices() is the way to refill.
    if (filters_.contains(key))
        return filters_.value(key).combo;
    // Caption and combo share one widget so that wrapping moves them to the next line together.
    auto* pair = new QWidget(this);
    auto* caption =
        ErpTheme::label(label, ErpTheme::text(13, ErpTheme::mutedText(), QFont::DemiBold));
    auto* combo = new ErpComboBox;
    combo->setObjectName(key);
    combo->setAccessibleName(label);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(kMinimumChoiceWidth);
    combo->setMaximumWidth(kMaximumChoiceWidth);
    caption->setBuddy(combo);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(caption);
    row->addWidget(combo);
    layout_->addWidget(pair);

    Filter& filter = filters_[key];
    filter.combo = combo;
    fill(filter, std::move(choices), current);
    connect(combo, &QComboBox::activated, this, [this, key](int index) {
        // Looked up by key at each pick, because a reference into the QHash can dangle once
        // another filter is added.
        Filter& picked = filters_[key];
        if (index < 0 || index >= picked.choices.size())
            return;
        picked.combo->setToolTip(ErpTheme::plainToolTip(picked.choices[index].label));
        if (picked.choices[index].value == picked.shown)
            return;
        picked.shown = picked.choices[index].value;
        emit changed(key, picked.shown);
    });
    return combo;
}

void ErpFilterStrip::setChoices(const QString& key, QList<ErpChoice> choices,
                                const QString& current) {
    const auto found = filters_.find(key);
    if (found != filters_.end())
        fill(*found, std::move(choices), current);
}

QString ErpFilterStrip::value(const QString& key) const {
    const auto found = filters_.constFind(key);
    if (found == filters_.cend())
        return {};
    const int index = found->combo->currentIndex();
    // The row is checked against the entries, so -1 from an empty combo gives an empty string.
    return index >= 0 && index < found->choices.size() ? found->choices[index].value : QString();
}

QComboBox* ErpFilterStrip::comboBox(const QString& key) const {
    const auto found = filters_.constFind(key);
    return found == filters_.cend() ? nullptr : found->combo;
}

void ErpFilterStrip::fill(Filter& filter, QList<ErpChoice> choices, const QString& current) {
    filter.choices = std::move(choices);
    QComboBox* combo = filter.combo;
    // Refilling is the page's own doing, not the user's pick.
    const QSignalBlocker quiet(combo);
    combo->clear();
    // With entries 10, 20, 30, a current of 20 selects row 1 and an unlisted 99 leaves row 0; of
    // duplicate values the last one wins.
    int shown = 0;
    for (int i = 0; i < filter.choices.size(); ++i) {
        combo->addItem(filter.choices[i].label, filter.choices[i].value);
        if (filter.choices[i].value == current)
            shown = i;
    }
    combo->setCurrentIndex(filter.choices.isEmpty() ? -1 : shown);
    filter.shown = filter.choices.isEmpty() ? QString() : filter.choices[shown].value;
    combo->setToolTip(
        filter.choices.isEmpty() ? QString() : ErpTheme::plainToolTip(filter.choices[shown].label));
}

} // namespace erp
