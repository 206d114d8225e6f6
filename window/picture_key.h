#pragma once

#include "artwork.h"

#include <QAbstractButton>

// A key drawn as a picture, unscaled from its top-left corner and cut at its
// edges. Being a button, it takes focus, clicks on the space bar and tells a
// screen reader that it can be pressed.
class PictureKey : public QAbstractButton {
    Q_OBJECT

public:
    explicit PictureKey(const QString& picturePath, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable Artwork m_picture;
};
