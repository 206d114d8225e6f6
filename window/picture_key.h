#pragma once

#include "artwork.h"

#include <QAbstractButton>
#include <QRectF>

// A key drawn as a picture, unscaled from its top-left corner and cut at its
// edges. Being a button, it takes focus, clicks on the space bar and tells a
// screen reader that it can be pressed. Held down, it is drawn a pixel lower
// and darker, as a real key goes down; its focus ring follows the round face
// that the picture shows on black.
class PictureKey : public QAbstractButton {
    Q_OBJECT

public:
    explicit PictureKey(const QString& picturePath, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The box around the picture's round face, in device-independent pixels.
    QRectF face() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& picture() const;

    mutable Artwork m_picture;
    mutable QRectF m_face;
    mutable qint64 m_faceOf = 0; // cache key of the picture m_face was found in
};
