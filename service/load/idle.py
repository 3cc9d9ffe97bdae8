#!/usr/bin/env python3
"""Holds idle keep-alive connections open to a service on loopback while a load run goes on.

idle.py PORT COUNT SECONDS: opens COUNT connections to 127.0.0.1:PORT, sends one health check
on each and leaves it idle; a connection the service closes (its idle deadline) is opened
again. Stops by itself after SECONDS, or on SIGTERM.
"""
import resource
import selectors
import signal
import socket
import sys
import time

port, count, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
request = b"GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
selector = selectors.DefaultSelector()
running = True


def stop(*_):
    global running
    running = False


signal.signal(signal.SIGTERM, stop)


def open_one():
    s = socket.create_connection(("127.0.0.1", port))
    s.sendall(request)
    s.setblocking(False)
    selector.register(s, selectors.EVENT_READ)


for _ in range(count):
    open_one()
end = time.monotonic() + seconds
while running and time.monotonic() < end:
    for key, _ in selector.select(timeout=0.5):
        s = key.fileobj
        try:
            data = s.recv(4096)
        except OSError:
            data = b""
        if not data:  # closed by the service: open another in its place
            selector.unregister(s)
            s.close()
            open_one()
