#include "core/USms.h"

TSendSingleSmsFn& SendSingleSmsPeer()
{
    static TSendSingleSmsFn peer;
    return peer;
}

bool SendSingleSmS(const QString& mobile, const QString& text)
{
    const TSendSingleSmsFn& peer = SendSingleSmsPeer();
    return peer ? peer(mobile, text) : false;
}
