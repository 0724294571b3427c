#pragma once
// The enumerations of the data-access objects, with the numbers callers pass.
#include <cstdint>

namespace siq::ado {

enum CursorType { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType {
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
enum CommandType { adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4 };
enum ParameterDirection {
    adParamInput = 1,
    adParamOutput = 2,
    adParamInputOutput = 3,
    adParamReturnValue = 4
};
enum DataType {
    adSmallInt = 2,
    adInteger = 3,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adDecimal = 14,
    adChar = 129,
    adNumeric = 131,
    adDBTimeStamp = 135,
    adVarChar = 200
};
enum ObjectState { adStateClosed = 0, adStateOpen = 1 };

// The provider error number every database failure carries (E_FAIL).
constexpr int32_t kProviderError = static_cast<int32_t>(0x80004005);
constexpr const char* kErrorSource = "siq.ado";

}  // namespace siq::ado
