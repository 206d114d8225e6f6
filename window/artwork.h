#pragma once

#include <QPixmap>
#include <QString>

#include <utility>

// A picture from the artwork at its own size in device-independent pixels,
// from its "@2x" file where the screen has the pixels for it.
QPixmap loadArtwork(const QString& path, qreal devicePixelRatio);

// Remembers one picture for the screen it was last painted on.
class Artwork {
public:
    explicit Artwork(QString path) : m_path(std::move(path)) {}

    const QPixmap& forRatio(qreal devicePixelRatio);

private:
    QString m_path;
    QPixmap m_pixmap;
    qreal m_ratio = 0;
};
