// Makes the lenient record rules the one codec of a record type, so that every
// reader of it (signal decoding, replies, trees) follows them. Use at global
// scope, right after the record's field table and before any table that holds the
// record:
//
//   VELTRIX_LENIENT_RECORD(records::messages::GapParameters)
#pragma once

#include "records/signals/signal_reading.h"

#define VELTRIX_LENIENT_RECORD(T) \
  template <>                     \
  struct records::Codec<T> : signal_records::LenientRecordCodec<T> {}

namespace records {

// The lenient rules, then a rule that looks at several fields at once (Complete
// runs on every record read, nested ones included).
template <class R, void (*Complete)(R&)>
struct CompletingRecordCodec : signal_records::LenientRecordCodec<R> {
  static void readFresh(JsonReader& in, R& record) {
    signal_records::LenientRecordCodec<R>::readFresh(in, record);
    Complete(record);
  }
  static void read(JsonReader& in, R& record) {
    record = R{};
    readFresh(in, record);
  }
};

}  // namespace records
