#pragma once
// The calling contract of the two creation cycles the line pickers (warehouse/variants)
// offer beside their lists: a new model for the line's goods item and a new colour for the
// line's model. The folder of the model and colour lists (goods/) registers them; each runs
// the list's own dialog and creation with the list's messages, then asks whether to give
// the new model to the goods item (the new colour to the model) and makes that assignment
// with its messages. The pickers test the creation rights (F_Model, F_Color) before they
// call; while nothing is registered their buttons are off.
//
//   const int m = NewModelForGoods(this, kCode, producer);
//   ... refresh the available models; when m > 0, move to model m ...

#include <QString>
#include <functional>

class QWidget;

// The new model's code when it was made and given to the goods item, else 0 (nothing
// registered, cancelled, refused, or made but not given).
int NewModelForGoods(QWidget* owner, const QString& K_Code, const QString& Sazandeh_Code);
// The new colour's code when it was made and given to the model, else 0.
int NewColorForModel(QWidget* owner, const QString& M_Code);

using TNewModelForGoodsFn = std::function<int(QWidget* owner, const QString& K_Code, const QString& Sazandeh_Code)>;
using TNewColorForModelFn = std::function<int(QWidget* owner, const QString& M_Code)>;
TNewModelForGoodsFn& NewModelForGoodsPeer();
TNewColorForModelFn& NewColorForModelPeer();
