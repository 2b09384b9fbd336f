/*
 * Keeps one registered function each for creating, changing and deleting warehouses, and forwards
 * calls to it. An empty slot yields a result the caller can test: two empty texts for creation,
 * Unavailable for the others.
 */
#include "core/UWarehouseCreation.h"

TWarehouseCreatorFn& WarehouseCreatorPeer()
{
    // A function-local static is built on the first call, so registration does not depend on the
    // order of static initialization.
    static TWarehouseCreatorFn peer;
    return peer;
}

TWarehouseCreated CreateWarehouse(QWidget* owner)
{
    const TWarehouseCreatorFn& peer = WarehouseCreatorPeer();
    return peer ? peer(owner) : TWarehouseCreated{};
}

TWarehouseChangeFn& WarehouseChangerPeer()
{
    static TWarehouseChangeFn peer;
    return peer;
}

TWarehouseChangeFn& WarehouseDeleterPeer()
{
    static TWarehouseChangeFn peer;
    return peer;
}

TWarehouseChange ChangeWarehouse(QWidget* owner, const QString& code)
{
    const TWarehouseChangeFn& peer = WarehouseChangerPeer();
    return peer ? peer(owner, code) : TWarehouseChange::Unavailable;
}

TWarehouseChange DeleteWarehouse(QWidget* owner, const QString& code)
{
    const TWarehouseChangeFn& peer = WarehouseDeleterPeer();
    return peer ? peer(owner, code) : TWarehouseChange::Unavailable;
}
