// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The console_pair authors
// Validates CycloneDX 1.6 JSON documents with the CycloneDX project's own
// validator, against the strict schema (no property the schema does not
// define). Prints one line per file, and the schema's errors for an invalid
// one; exits 1 if any is invalid.
//
//   node tests/sbom/validate.mjs FILE...
import { readFileSync } from 'node:fs'
import { Validation } from '@cyclonedx/cyclonedx-library'

// The CycloneDX version the SBOMs are written in.
const version = '1.6'
const validator = new Validation.JsonStrictValidator(version)
let invalid = 0
for (const file of process.argv.slice(2)) {
  const errors = await validator.validate(readFileSync(file, 'utf8'))
  if (errors === null) {
    console.log(`valid    ${file}`)
  } else {
    invalid++
    console.log(`INVALID  ${file}\n${JSON.stringify(errors, null, 2)}`)
  }
}
console.log(`CycloneDX ${version} (strict): ${process.argv.length - 2 - invalid} valid, ${invalid} invalid`)
process.exit(invalid ? 1 : 0)
