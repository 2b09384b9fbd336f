/*
 * A function-local static hands each caller the same hooks, empty until filled.
 */
#include "core/UShareFormPeers.h"

TShareFormPeers& ShareFormPeers()
{
    static TShareFormPeers peers;
    return peers;
}
