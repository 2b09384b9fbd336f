/*
 * Forwards each creation request to the function registered in its peer slot, and answers 0 while
 * the slot is empty. Assigning through the returned reference registers or replaces that function.
 */
#include "core/UVariantCreation.h"

TNewModelForGoodsFn& NewModelForGoodsPeer()
{
    static TNewModelForGoodsFn peer;
    return peer;
}

TNewColorForModelFn& NewColorForModelPeer()
{
    static TNewColorForModelFn peer;
    return peer;
}

int NewModelForGoods(QWidget* owner, const QString& K_Code, const QString& Sazandeh_Code)
{
    const TNewModelForGoodsFn& peer = NewModelForGoodsPeer();
    return peer ? peer(owner, K_Code, Sazandeh_Code) : 0;
}

int NewColorForModel(QWidget* owner, const QString& M_Code)
{
    const TNewColorForModelFn& peer = NewColorForModelPeer();
    return peer ? peer(owner, M_Code) : 0;
}
