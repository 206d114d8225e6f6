/*
 * Picks a picture file by pixel ratio and keeps the loaded picture for repeated calls.
 */
#include "artwork.h"

#include <QFile>

QPixmap loadArtwork(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        const qsizetype dot = path.lastIndexOf(u'.');
        const QString doubled = dot < 0 ? path + QStringLiteral("@2x") : QString(path).insert(dot, QStringLiteral("@2x"));
        QPixmap pixmap;
        if (QFile::exists(doubled) && pixmap.load(doubled)) {
            // The file's scale, not the screen's: 64 pixels measure 32 even at 1.5.
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
    }
    return QPixmap(path);
}

const QPixmap& Artwork::forRatio(qreal devicePixelRatio)
{
    // A failed load stays null, so the next call tries again.
    if (m_pixmap.isNull() || m_ratio != devicePixelRatio) {
        m_pixmap = loadArtwork(m_path, devicePixelRatio);
        m_ratio = devicePixelRatio;
    }
    return m_pixmap;
}
