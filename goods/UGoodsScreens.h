#pragma once
// The goods screens' registration, and what their list screens share.

#include "platform/widgets/Forward.h"

#include <QString>

class QWidget;
class TListForm;

// Registers TFGroupItem, TFunit, TFSazandeh, TFKalaProperty, the goods editor TFKala_NE and
// the goods management screen TFKala under their class names, and the price screens
// (goods/prices/UPriceScreens.h).
void RegisterGoodsScreens();

// The export button "استخراج داده ها" of a goods list, in its row of buttons: its menu holds
// the four exports of the list's grid (under the group's export switch) with the file name
// proposed.
QToolButton* AddGoodsExportButton(TListForm& list, const QString& fileName);
// Whether the goods master data (units, producers) come from the centre: branch mode and
// an independent branch.
bool GoodsDataFromCentre();
// A command button of a goods screen at the end of its row (no default button: Enter moves
// on between the boxes).
QPushButton* AddRowButton(QBoxLayout& row, QWidget* owner, const QString& caption, const char* name);
