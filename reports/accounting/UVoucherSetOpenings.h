#pragma once
// The openings of a report that serves either voucher set: the first set's action opens it on
// set 1, the second set's action ("…Grade2") on set 2, through its Sanad_Kind. A routine given
// may make the second set's screen ready further.

#include "core/UFormRegistry.h"

#include <functional>

template <class Screen>
void RegisterOnVoucherSets(const char* className, const char* firstSetAction, const char* secondSetAction,
                           std::function<void(Screen&)> secondSetReady = {})
{
    RegisterScreen<Screen>(QString::fromLatin1(className),
                           {{firstSetAction, [](Screen& f) { f.Sanad_Kind = 1; }},
                            {secondSetAction, [secondSetReady](Screen& f) {
                                 f.Sanad_Kind = 2;
                                 if (secondSetReady)
                                     secondSetReady(f);
                             }}});
}
