// Prints the validator's counts and every message for each file; exits 1 if any has an error.
import { createRequire } from "module";
import { readFileSync } from "fs";
import { basename } from "path";

const require = createRequire(import.meta.url);
const validator = require("./.validator/node_modules/gltf-validator");

let failed = false;
for (const file of process.argv.slice(2)) {
    const report = await validator.validateBytes(new Uint8Array(readFileSync(file)));
    const issues = report.issues;
    console.log(`${basename(file)}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
                `${issues.numInfos} infos, ${issues.numHints} hints`);
    for (const m of issues.messages)
        console.log(`  [${["error", "warning", "info", "hint"][m.severity]}] ${m.code} ${m.pointer ?? ""}: ${m.message}`);
    if (issues.numErrors > 0) failed = true;
}
process.exit(failed ? 1 : 0);
