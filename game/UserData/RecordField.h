// A named field of a service that reads and writes one field of the record the service holds,
// so callers keep writing user->Level while the value lives in the stored record.
#pragma once

template <class Owner, class TRecord, class T>
class RecordField {
public:
    RecordField(Owner& owner, T TRecord::*field) : owner_(&owner), field_(field) {}
    RecordField(const RecordField&) = delete;

    operator T() const { return owner_->Record()->*field_; }  // NOLINT: implicit on purpose
    RecordField& operator=(T value) {
        owner_->Record()->*field_ = value;
        return *this;
    }
    RecordField& operator=(const RecordField& other) { return *this = static_cast<T>(other); }

private:
    Owner* owner_;
    T TRecord::*field_;
};
