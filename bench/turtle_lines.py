#!/usr/bin/python3
"""Draws the segments of a segment file with Python's turtle module, the way most people would
draw many lines with it: tracer(0) so that nothing is shown until the end, one goto per
segment, then one update() that puts the whole picture on the screen. Needs a display.

    turtle_lines.py SEGMENTS
"""
import sys
import turtle
from array import array

WIDTH, HEIGHT = 792, 766


def main():
    data = array("i")
    with open(sys.argv[1], "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    pen_width, count = data[0], data[1]

    screen = turtle.Screen()
    screen.setup(WIDTH, HEIGHT, 0, 0)
    screen.tracer(0)
    pen = turtle.Turtle(visible=False)
    pen.speed(0)
    pen.pensize(pen_width)
    pen.penup()
    # Client pixels (y down, origin top-left) to turtle coordinates (y up, origin in the middle).
    left, top = WIDTH // 2, HEIGHT // 2
    here = None
    for i in range(2, 2 + 4 * count, 4):
        start = (data[i] - left, top - data[i + 1])
        if start != here:
            pen.penup()
            pen.goto(start)
            pen.pendown()
        here = (data[i + 2] - left, top - data[i + 3])
        pen.goto(here)
    screen.update()
    canvas = screen.getcanvas()
    canvas.update_idletasks()
    # A request that waits for the X server's answer, so that every drawing request sent
    # before it has been carried out when the time stops.
    canvas.winfo_pointerxy()
    screen.bye()


if __name__ == "__main__":
    main()
