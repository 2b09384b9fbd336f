#pragma once
// What an opener asks of the issued receipt and payment editor (TFEditResidVajh,
// treasury/) it made: the number loaded as Enter in its number box does, and which screen
// opened it (enabled again when the editor closes, for the invoice-settlement list that
// disables itself while the editor is open; nullptr for any other opener). The folders
// before treasury/ (the voucher window's drill-down) and the later ones reach the editor
// through it, never by including treasury/.

#include <Qt>
#include <QtGlobal>

class QWidget;

class TResidVajhView {
public:
    virtual ~TResidVajhView() = default;
    virtual void ViewVajhNumber(qint64 number, Qt::KeyboardModifiers shift) = 0;
    virtual void SetReenableOnClose(QWidget* opener) = 0;
};
