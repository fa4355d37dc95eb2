#pragma once
// One entry of the due list that the verification sheet shows: an unapproved transaction whose
// moment has come. The pointers are valid while the months are not changed; the id names the
// transaction for a lookup afterwards.

#include <cstdint>

class CDay;
class CTransaction;

struct CDueTransaction {
  CDay* day = nullptr;
  CTransaction* transaction = nullptr;
  bool ticked = true;
  int32_t pending = 1;
  int32_t transactionId = -1;
};
