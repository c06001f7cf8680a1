#pragma once

/// Converts a value that has passed its check. The packages' enumerations and the library's own
/// use the same numbers. Always true, so that a conversion can end with it.
template <typename Source, typename Destination>
bool keepNumber(Source source, Destination& destination) {
    destination = static_cast<Destination>(source);
    return true;
}
