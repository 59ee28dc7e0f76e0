// TEMPORARY stand-in for the framework core's record base until it lands; the rows derive from it
// through QKDataRow only, so replacing it touches this file and one include.
#pragma once

#include "runtime/appfw/datatable/DataRowBase.h"

namespace qk {

class QKModelBase : public appfw::DataRowBase {
public:
    int ErrorCode = 0;

protected:
    int m_Id = 0;
};

}  // namespace qk
