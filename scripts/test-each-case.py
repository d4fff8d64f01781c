#!/usr/bin/env python3
"""Runs every case of every gtest binary in a process of its own.

ctest runs each binary whole, in one process, as gtest does. This is the
other half of the check: no case may need another to have run before it in
the same process. The binaries are the ctest entries labelled gtest, run
with their own working directory and environment (and the caller's, so that
the sanitizers' options of scripts/test-asan.sh reach them).

    scripts/test-each-case.py [BUILD] [-j JOBS]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys


def gtest_binaries(build):
    listing = subprocess.run(
        ["ctest", "--test-dir", build, "-L", "gtest", "--show-only=json-v1"],
        check=True, capture_output=True, text=True, errors="replace").stdout
    for test in json.loads(listing)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        env = dict(os.environ)
        for assignment in properties.get("ENVIRONMENT", []):
            name, _, value = assignment.partition("=")
            env[name] = value
        yield test["name"], test["command"], properties.get("WORKING_DIRECTORY", build), env


def cases_of(command, directory, env):
    """The full names of the binary's cases, as --gtest_filter takes them."""
    listed = subprocess.run(command + ["--gtest_list_tests"], cwd=directory, env=env,
                            check=True, capture_output=True, text=True, errors="replace").stdout
    suite = ""
    for line in listed.splitlines():
        name = line.split("#", 1)[0].strip()
        if not name or line.startswith("Running main()"):
            continue
        if line.startswith(" "):
            yield suite + name
        else:
            suite = name


def run_case(command, directory, env, case):
    try:
        done = subprocess.run(command + ["--gtest_filter=" + case], cwd=directory, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                              timeout=300)
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired as expired:
        output = expired.stdout or b""
        return "timeout", output.decode(errors="replace") if isinstance(output, bytes) else output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    work = []
    for name, command, directory, env in gtest_binaries(build):
        work += [(name, command, directory, env, case) for case in cases_of(command, directory, env)]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = {pool.submit(run_case, command, directory, env, case): (name, case)
                for name, command, directory, env, case in work}
        for run in concurrent.futures.as_completed(runs):
            code, output = run.result()
            if code != 0:
                name, case = runs[run]
                failed.append((name, case))
                print(f"FAILED ({code}): {name} --gtest_filter={case}\n{output}", flush=True)
    print(f"test-each-case: {len(work) - len(failed)} of {len(work)} cases passed, each in a process of its own")
    for name, case in sorted(failed):
        print(f"  failed: {name} {case}")
    return 1 if failed or not work else 0


if __name__ == "__main__":
    sys.exit(main())
