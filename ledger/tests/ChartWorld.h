#pragma once
// What the chart's screen tests share with the company world: the level lengths the data
// module reads from Accounting_Lvl when it connects (a connected world does not), here the
// standard chart's, put back when the keeper goes.

#include "core/UCompanyOptions.h"

namespace qxtest {

class LevelLengths {
public:
    explicit LevelLengths(int l1 = 1, int l2 = 4, int l3 = 8, int l4 = 13)
        : saved_{CompanyOptions().LvlLen1, CompanyOptions().LvlLen2, CompanyOptions().LvlLen3, CompanyOptions().LvlLen4}
    {
        SetCompanyOption(&TCompanyOptions::LvlLen1, l1);
        SetCompanyOption(&TCompanyOptions::LvlLen2, l2);
        SetCompanyOption(&TCompanyOptions::LvlLen3, l3);
        SetCompanyOption(&TCompanyOptions::LvlLen4, l4);
    }
    ~LevelLengths()
    {
        SetCompanyOption(&TCompanyOptions::LvlLen1, saved_[0]);
        SetCompanyOption(&TCompanyOptions::LvlLen2, saved_[1]);
        SetCompanyOption(&TCompanyOptions::LvlLen3, saved_[2]);
        SetCompanyOption(&TCompanyOptions::LvlLen4, saved_[3]);
    }
    LevelLengths(const LevelLengths&) = delete;
    LevelLengths& operator=(const LevelLengths&) = delete;

private:
    int saved_[4];
};

} // namespace qxtest
