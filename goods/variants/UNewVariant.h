#pragma once
// The two creation cycles the line pickers offer beside their lists (core/UVariantCreation.h
// is their calling contract): a new model made for a goods item and given to it, a new
// colour made for a model and given to it. Each runs the list's own dialog and creation
// with the list's messages, then asks whether to give the new row, and gives it through the
// assignment screens' operations (Create_Kala_Model, Create_Model_Color) with their
// messages. The pickers test the creation rights before they call.

#include <QString>

class QWidget;

// The model's code when it was made and given to the goods item, else 0.
int NewModelForGoodsItem(QWidget* owner, const QString& K_Code, const QString& Sazandeh_Code);
// The colour's code when it was made and given to the model, else 0.
int NewColorForModelRow(QWidget* owner, const QString& M_Code);

// Installs both as the peers the pickers call.
void RegisterVariantCreation();
