"""The frame window's own commands: Help, About, Exit."""

from displays import Failure
from mazes import BUILT_IN


def case_help_finds_the_help_file_next_to_the_program(s):
    # Vexo runs in a scratch folder, so the help comes from beside build/vexo.
    s.menu("h", "h")
    s.wait_window("^Vexo Help$")


def case_about_is_a_message_box_of_the_frame(s):
    s.menu("h", "a")
    s.dismiss("About Vexo")
    origin = s.maze_origin()
    s.expect_steady(origin, BUILT_IN, "after the About box")


def case_file_exit_ends_with_code_0(s):
    s.menu("f", "x")
    code = s.exit_code()
    if code != 0:
        raise Failure("File > Exit ended Vexo with exit code %d" % code)
