#pragma once
// The treasury chooser of the main window's EditVajhSelect: viewing, correcting and deleting
// treasury work (payments, receipts, cheque status changes, automatic postings), each choice
// running that main-window action. The flow is TActionChooser's.

#include "core/UActionChooser.h"

class TFSelect_NEVajh : public TActionChooser {
    Q_OBJECT
public:
    explicit TFSelect_NEVajh(QWidget* parent = nullptr);
};
