#include "core/UWarehouseCreation.h"

TWarehouseCreatorFn& WarehouseCreatorPeer()
{
    static TWarehouseCreatorFn peer;
    return peer;
}

TWarehouseCreated CreateWarehouse(QWidget* owner)
{
    const TWarehouseCreatorFn& peer = WarehouseCreatorPeer();
    return peer ? peer(owner) : TWarehouseCreated{};
}
