#pragma once

#include "artwork.h"

#include <QFrame>

// A bordered box showing a picture unscaled from the top-left of its inner
// area; whatever does not fit is cut off. It does nothing when clicked.
class PictureBox : public QFrame {
    Q_OBJECT

public:
    explicit PictureBox(const QString& picturePath, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Artwork m_picture;
};
