#pragma once
// The goods screens' registration, and what their list screens share.

#include <QString>

class QToolButton;
class TListForm;

// Registers TFGroupItem, TFunit, TFSazandeh and TFKalaProperty under their class names.
void RegisterGoodsScreens();

// The export button "استخراج داده ها" of a goods list, in its row of buttons: its menu holds
// the four exports of the list's grid (under the group's export switch) with the file name
// proposed.
QToolButton* AddGoodsExportButton(TListForm& list, const QString& fileName);
// Whether the goods master data (units, producers) come from the centre: branch mode and
// an independent branch.
bool GoodsDataFromCentre();
