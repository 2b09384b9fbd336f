/*
 * Passes the request to the registered picker; without one it returns false, result untouched.
 */
#include "core/UGoodsTreePeer.h"

TGoodsTreePeer& GoodsTreePeer()
{
    static TGoodsTreePeer peer;
    return peer;
}

bool PickFromGoodsTree(QWidget* owner, const TGoodsTreeRequest& request, TGoodsTreeResult& result)
{
    return GoodsTreePeer().pick && GoodsTreePeer().pick(owner, request, result);
}
