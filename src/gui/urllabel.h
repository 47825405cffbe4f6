// A label that shows an address as an underlined link and opens it when clicked.
#pragma once

#include <QColor>
#include <QLabel>
#include <QUrl>

#include <functional>

class TUrlLabel : public QLabel {
    Q_OBJECT

public:
    explicit TUrlLabel(QWidget* Parent = nullptr);

    void SetCaption(const QString& Caption);
    void SetHint(const QString& Hint);
    void SetUrl(const QUrl& Url);
    QUrl Url() const { return FUrl; }
    bool Visited() const { return FVisited; }

    static const QColor UnvisitedColor;
    static const QColor VisitedColor;

    // Hands an address to the desktop; tests swap it and put the default back.
    static std::function<bool(const QUrl&)> Opener;
    static bool DesktopOpener(const QUrl& Url);

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void Open();
    void ShowColor(const QColor& Color);

    QUrl FUrl;
    bool FVisited = false;
};
