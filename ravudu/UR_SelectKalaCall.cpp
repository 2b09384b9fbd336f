/*
 * Keeps one replaceable dialog function in a function-local static, created on first use, and
 * forwards calls to it.
 */
#include "ravudu/UR_SelectKalaCall.h"

TRSelectKalaFn& RSelectKalaPeer()
{
    static TRSelectKalaFn peer;
    return peer;
}

TRSelectKalaResult ShowRSelectKala(QWidget* owner, TRSelectKalaLine& line)
{
    const TRSelectKalaFn& peer = RSelectKalaPeer();
    if (!peer)
        return TRSelectKalaResult::Unavailable;
    return peer(owner, line);
}
