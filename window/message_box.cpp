#include "message_box.h"

#include <QMessageBox>

std::unique_ptr<QMessageBox> createMessageBox(const BoxMessage& message, QWidget* parent)
{
    const QMessageBox::Icon icon =
        message.kind == BoxMessage::Kind::Notice ? QMessageBox::Critical : QMessageBox::Warning;
    auto box = std::make_unique<QMessageBox>(icon, message.title, message.text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void execMessageBox(const BoxMessage& message, QWidget* parent)
{
    createMessageBox(message, parent)->exec();
}
