// The UIFormInfo table's row: one form (Id = UIFormId value). Its columns are those of the framework's
// UI form row, which it adds nothing to.
#pragma once

#include "framework/ui/QKUIFormInfoBase.h"

namespace qk::main {

class QKUIFormInfo final : public qk::QKUIFormInfoBase {};

}  // namespace qk::main
