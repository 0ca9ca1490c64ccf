// Test helpers: a field-by-field comparison of two documents and a seeded
// generator of random documents that exercise every part of the model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Document.h"

namespace host::doc::testing {

// Empty when the two documents hold the same model; otherwise where they
// first differ.
std::string differences(const Document& a, const Document& b);

// A document built from `seed`: layers (some locked or hidden), nested groups,
// paths with curves, compound paths, point (some turned), area and on-path
// texts with odd stories, tags with arbitrary bytes, attributes, views and an
// origin.
std::unique_ptr<Document> randomDocument(uint32_t seed);

}  // namespace host::doc::testing
