"""Macro expansion in the real program: the shipped macro plug-in, and items whose macros
paste dates, press keys, start programs and call plug-ins."""
import re
import unittest

from harness import Session, main

UUID = re.compile(r"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")


class ShippedPluginTest(unittest.TestCase):
    def test_v3macro_loads_and_answers(self):
        with Session(needs_vrilo3=False) as s:
            app_dir = s.install_vrilo3()
            dll = s.win_path(app_dir / "plugin" / "v3macro.dll")
            first = s.drive("plugin-call", dll=dll, parameter="uuid")["result"]
            second = s.drive("plugin-call", dll=dll, parameter="")["result"]
            self.assertRegex(first, UUID)
            self.assertRegex(second, UUID)
            self.assertNotEqual(first, second)
            self.assertNotEqual(s.drive("plugin-call", dll=dll, parameter="User")["result"], "")
            self.assertNotEqual(s.drive("plugin-call", dll=dll, parameter="computer")["result"], "")
            self.assertEqual(s.drive("plugin-call", dll=dll, parameter="nothing")["result"], "")


if __name__ == "__main__":
    main()
