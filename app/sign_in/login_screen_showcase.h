#pragma once

// The showcase half of the sign-in screen on wide windows: a dark panel with two soft glows and a
// faint grid, the brand, the headline with its gradient words, the feature cards and the status
// line.

#include <QLineF>
#include <QList>
#include <QSize>
#include <QWidget>

class QPainter;
class QVBoxLayout;
class QTextLayout;

namespace erp {

// The faint grid behind the showcase: 1 px white lines at 3 % every 40 px, from 0 to just
// below the panel's width and height. It depends only on the size.
class GridBackdropPainter {
public:
    static constexpr int kStep = 40;
    static QList<QLineF> lines(QSize size);
    static void paint(QPainter& painter, QSize size);
};

// "The Unified Intelligence Platform for " in white, then "Modern Institutions." painted with
// a left-to-right gradient; it wraps to its width.
class GradientHeadline : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradientHeadline)

public:
    explicit GradientHeadline(QWidget* parent = nullptr);
    static QString plainText();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out at `width`; gives its height.
    qreal layOut(QTextLayout& layout, int width) const;
};

class HeroFeatureCard : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeroFeatureCard)

public:
    HeroFeatureCard(const QString& iconName, const QString& title, const QString& description,
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HeroShowcaseSide : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeroShowcaseSide)

public:
    explicit HeroShowcaseSide(QWidget* parent = nullptr);
    // Whether its texts and cards are in place: they are made a piece per turn of the event
    // loop once it is first shown, so that the form beside it is drawn and takes keys first.
    bool contentReady() const { return contentReady_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildContent();

    QVBoxLayout* outer_ = nullptr;
    bool contentStarted_ = false;
    bool contentReady_ = false;
};

} // namespace erp
