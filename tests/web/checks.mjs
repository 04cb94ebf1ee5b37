// The checks of a test script: each named, timed, and said as ok or FAIL
// with its reason; the script ends with the failures' count.
export const failures = [];

export async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL  ${name}: ${error.message}`);
  }
}

export function expect(condition, message) {
  if (!condition)
    throw new Error(message);
}
