/* Two commands run in turn, A B A B ..., each a whole process with its
 * output thrown away; prints each one's median wall-clock time and the
 * median of the ratios A/B pair by pair, which holds when the machine's
 * speed drifts during the run.
 *   process_pairs RUNS COMMAND_A... --vs COMMAND_B... */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

static double RunOnce(char** argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child;
    int status = 0;
    if (posix_spawn(&child, argv[0], &actions, NULL, argv, environ) != 0 || waitpid(child, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "process_pairs: %s failed\n", argv[0]);
        exit(1);
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    posix_spawn_file_actions_destroy(&actions);
    return (double)(end.tv_sec - start.tv_sec) * 1e6 + (double)(end.tv_nsec - start.tv_nsec) / 1e3;
}

static int Ascending(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double Median(double* values, int count)
{
    qsort(values, (size_t)count, sizeof *values, Ascending);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv)
{
    int vs = 0;
    for (int i = 2; i < argc; ++i)
        if (strcmp(argv[i], "--vs") == 0)
            vs = i;
    const int runs = argc > 1 ? atoi(argv[1]) : 0;
    if (runs < 1 || vs < 3 || vs + 1 >= argc) {
        fprintf(stderr, "usage: process_pairs RUNS COMMAND_A... --vs COMMAND_B...\n");
        return 2;
    }
    argv[vs] = NULL;
    char** a = argv + 2;
    char** b = argv + vs + 1;
    double* times = malloc(sizeof(double) * 3 * (size_t)runs);
    double *ta = times, *tb = times + runs, *ratio = times + 2 * runs;
    RunOnce(a);  /* warm the caches */
    RunOnce(b);
    for (int k = 0; k < runs; ++k) {
        ta[k] = RunOnce(a);
        tb[k] = RunOnce(b);
        ratio[k] = ta[k] / tb[k];
    }
    printf("%.0f %.0f %.2f\n", Median(ta, runs), Median(tb, runs), Median(ratio, runs));
    free(times);
    return 0;
}
