"""A CUPS server of the test's own: its configuration, spool and logs in a
temporary folder of its own (which its filters, run as the user lp, can
enter), listening on a socket there and nowhere else, with one
printer, "Vexo-PDF", whose device is a file: each job's PDF is written
there as CUPS's own pdftopdf passes it on, vector pages as they came.

    with PrivateCups() as cups:
        env = cups.client_env()      # CUPS_SERVER for the printing program
        ...
        pdf = cups.wait_for_job()    # the bytes of the printed file
"""
import os
import shutil
import subprocess
import tempfile
import time

# A printer that takes PDF and hands it on as PDF, A4 or Letter, with the
# margins of a common office printer.
PPD = """*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VEXOPDF.PPD"
*Manufacturer: "Vexo"
*Product: "(Vexo PDF)"
*ModelName: "Vexo PDF"
*ShortNickName: "Vexo PDF"
*NickName: "Vexo PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 pdftopdf"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: %(paper)s
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: %(paper)s
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: %(paper)s
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/Letter: "18 18 594 774"
*DefaultPaperDimension: %(paper)s
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
"""


class PrivateCups:
    PRINTER = "Vexo-PDF"

    def __init__(self, paper="A4"):
        self.paper = paper
        self.folder = tempfile.mkdtemp(prefix="vexo-cups-")
        self.socket = os.path.join(self.folder, "cups.sock")
        self.output = os.path.join(self.folder, "printed.pdf")
        self.process = None

    def client_env(self):
        return {"CUPS_SERVER": self.socket}

    def __enter__(self):
        missing = [tool for tool in ("cupsd", "lpadmin", "lpstat") if shutil.which(tool) is None]
        if missing:
            raise RuntimeError("%s missing: run scripts/install-deps.sh" % ", ".join(missing))
        for sub in ("state", "cache", "spool", "tmp", "log", "ppd"):
            os.makedirs(os.path.join(self.folder, sub), exist_ok=True)
        os.chmod(self.folder, 0o755)
        self.process = None
        with open(os.path.join(self.folder, "cupsd.conf"), "w") as f:
            f.write("Listen %s\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                    "DefaultAuthType None\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n"
                    % self.socket)
        with open(os.path.join(self.folder, "cups-files.conf"), "w") as f:
            f.write("ServerRoot {d}\nStateDir {d}/state\nCacheDir {d}/cache\nRequestRoot {d}/spool\n"
                    "TempDir {d}/tmp\nErrorLog {d}/log/error_log\nAccessLog {d}/log/access_log\n"
                    "PageLog {d}/log/page_log\nFileDevice Yes\n".format(d=self.folder))
        self.process = subprocess.Popen(["cupsd", "-f", "-c", os.path.join(self.folder, "cupsd.conf"),
                                         "-s", os.path.join(self.folder, "cups-files.conf")],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists(self.socket):
            if self.process.poll() is not None or time.time() > deadline:
                raise RuntimeError("cupsd did not start: %s" % self.error_log())
            time.sleep(0.05)
        ppd = os.path.join(self.folder, "vexo-pdf.ppd")
        with open(ppd, "w") as f:
            f.write(PPD % {"paper": self.paper})
        env = dict(os.environ, **self.client_env())
        subprocess.run(["lpadmin", "-p", self.PRINTER, "-E", "-v", "file://" + self.output, "-P", ppd],
                       env=env, check=True, capture_output=True)
        subprocess.run(["lpadmin", "-d", self.PRINTER], env=env, check=True, capture_output=True)
        return self

    def __exit__(self, *exc):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def error_log(self):
        try:
            with open(os.path.join(self.folder, "log", "error_log"), errors="replace") as f:
                return f.read()[-20000:]
        except OSError:
            return "(no log)"

    def jobs(self):
        """Every job the queue has had, one line each."""
        env = dict(os.environ, **self.client_env())
        listed = subprocess.run(["lpstat", "-W", "all", "-o", self.PRINTER], env=env, capture_output=True, text=True)
        return listed.stdout.splitlines()

    def wait_for_job(self, timeout=20):
        """The printed file, once the queue has finished with it."""
        env = dict(os.environ, **self.client_env())
        deadline = time.time() + timeout
        while time.time() < deadline:
            done = subprocess.run(["lpstat", "-W", "completed", "-o", self.PRINTER], env=env,
                                  capture_output=True, text=True).stdout.strip()
            if done and os.path.exists(self.output):
                with open(self.output, "rb") as f:
                    return f.read()
            time.sleep(0.2)
        raise RuntimeError("no job was printed: %s" % "\n".join(l for l in self.error_log().splitlines() if "pdftopdf" in l or l.startswith("E")))
