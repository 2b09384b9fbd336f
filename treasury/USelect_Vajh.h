#pragma once
// The treasury chooser of the main window's VajhSelect: new treasury work by one digit key
// (payment, receipt, paid and received cheques, putting cheques in collection, automatic
// postings), each choice running that main-window action. The flow is TActionChooser's.

#include "core/UActionChooser.h"

class TFSelect_Vajh : public TActionChooser {
    Q_OBJECT
public:
    explicit TFSelect_Vajh(QWidget* parent = nullptr);
};

// Both treasury choosers (this and TFSelect_NEVajh) registered as screens.
void RegisterTreasuryChoosers();
