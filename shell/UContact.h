#pragma once
// The contact window: the maker's contact card as a picture, without a border, centred
// on the main window; "بازگشت" and Esc close it.

#include "platform/widgets/Forward.h"

#include <QDialog>

class QShowEvent;

class TFContact : public QDialog {
    Q_OBJECT
public:
    explicit TFContact(QWidget* parent = nullptr);

    QLabel* Image1;
    QPushButton* B_Back;

    // The card the window shows (drawn, 688 by 422 pixels).
    static QPixmap CardPicture();

protected:
    void showEvent(QShowEvent* e) override;
};
