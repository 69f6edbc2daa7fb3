"""The popup's tree in the hands of the user: items dragged into a folder and between items with
the mouse, find with Ctrl+F and F3, select-by-typing (with its paste after the pause), the wheel
moving the selection, and folders and selection as the user left them after a restart."""
import unittest

from harness import NOTEPAD, TREE_ID, Record, Session, datafile, jsonform, main, popup_over_notepad

KIND_FOLDER = 0x04
KIND_EXPANDED = 0x10
FIND_KEYWORDS_ID = 1037
WS_VSCROLL = 0x00200000
WS_HSCROLL = 0x00100000


def selected(items):
    return next((item["text"] for item in items if item["selected"]), None)


def item_named(items, text):
    return next(item for item in items if item["text"] == text)


class TreeEditingTest(unittest.TestCase):
    def popup_over_notepad(self, records, settings=None, state=None):
        """vrilo3 with the records, notepad in front and the popup open over it; yields
        (session, popup); vrilo3 must exit cleanly."""
        return popup_over_notepad(data=records, settings=settings, state=state)

    def tree(self, s, popup, until=lambda items: True):
        return s.wait_tree(until, hwnd=popup["hwnd"], child_id=TREE_ID)

    def wait_selected(self, s, popup, text):
        return self.tree(s, popup, lambda items: selected(items) == text)

    def saved(self, s, until):
        """The records of the data file once until(records) holds."""
        content = s.wait_file(s.app_dir / "data.v3d", until=lambda data: until(datafile.decode(data)[1]))
        return datafile.decode(content)[1]

    def test_dragging_moves_items_into_a_folder_and_above_another_item(self):
        records = [
            Record(kind=KIND_FOLDER, id=10, title="Box"),
            Record(id=11, parent=10, title="Inside"),
            Record(kind=KIND_FOLDER, id=20, title="Crate"),
            Record(id=21, parent=20, title="Lid"),
            Record(id=1, title="One", data="1"),
            Record(id=2, title="Two", data="2"),
            Record(id=3, title="Three", data="3"),
        ]
        with self.popup_over_notepad(records) as (s, popup):
            def drag(item, target, fraction, rest=300):
                """Drags the item's label onto the target's row at `fraction` of its height and
                rests there `rest` ms before letting go."""
                items = self.tree(s, popup)
                left, top, right, bottom = item_named(items, item)["rect"]
                t_left, t_top, t_right, t_bottom = item_named(items, target)["rect"]
                s.drive("drag", x=(left + right) // 2, y=(top + bottom) // 2, to_x=(t_left + t_right) // 2,
                        to_y=t_top + int((t_bottom - t_top) * fraction), rest=rest)
                return self.wait_selected(s, popup, item)  # the moved item is selected

            # The middle third of a closed folder: first inside it.
            items = drag("Three", "Box", 0.5)
            self.assertEqual([(i["text"], i["level"]) for i in items if i["text"] in ("Box", "Three")],
                             [("Box", 0), ("Three", 1)])
            # The upper half of a data item: before it.
            drag("Two", "One", 0.2)
            # Resting on a closed folder opens it; then its lower third too is inside it.
            items = drag("One", "Crate", 0.85, rest=1600)
            self.assertTrue(item_named(items, "Crate")["expanded"])
            s.close_popup(popup)
            order = [("Box", -1), ("Three", 10), ("Inside", 10), ("Crate", -1), ("One", 20), ("Lid", 20), ("Two", -1)]
            saved = self.saved(s, lambda rs: [(r.title, r.parent) for r in rs] == order)
            self.assertEqual([r.id for r in saved], [10, 3, 11, 20, 1, 21, 2])  # moved items keep their ids

    def test_find_selects_matches_with_f3_and_closes_with_esc_and_enter(self):
        records = [Record(id=i + 1, title=title, data=title) for i, title in
                   enumerate(["apple pie", "banana", "apple tart", "cherry"])]
        # A logic that is neither AND nor OR searches as AND and is stored as AND.
        with self.popup_over_notepad(records, state={"find.logic": 2}) as (s, popup):
            self.wait_selected(s, popup, "apple pie")
            s.keys("ctrl+f")
            find = s.wait_window(title="Find", class_="#32770", pid=s.vrilo3_pids()[0])
            s.drive("wait-focus", hwnd=find["hwnd"], child_id=FIND_KEYWORDS_ID)
            s.type_text("APPLE")
            s.keys("f3")  # in the dialog: Find Next
            self.wait_selected(s, popup, "apple tart")
            s.keys("f3")  # on past the end: from the top
            self.wait_selected(s, popup, "apple pie")
            s.keys("escape")  # closes the find dialog, not the popup
            s.wait_gone(hwnd=find["hwnd"])
            s.drive("wait-focus", hwnd=popup["hwnd"], child_id=TREE_ID)

            s.keys("ctrl+f")
            find = s.wait_window(title="Find", class_="#32770", pid=s.vrilo3_pids()[0])
            self.assertEqual(s.text(hwnd=find["hwnd"], child_id=FIND_KEYWORDS_ID), "APPLE")
            s.keys("enter")  # the next match, and the dialog goes
            s.wait_gone(hwnd=find["hwnd"])
            self.wait_selected(s, popup, "apple tart")
            s.drive("wait-focus", hwnd=popup["hwnd"], child_id=TREE_ID)
            s.keys("f3")  # in the popup, with the stored settings
            self.wait_selected(s, popup, "apple pie")
            s.keys("shift+f3")
            self.wait_selected(s, popup, "apple tart")
            s.close_popup(popup)
            state = jsonform.read(s.user_dir / "state.json")
            self.assertEqual((state["find.keywords"], state["find.logic"], state["find.target"]), ("APPLE", 0, 1))

    def test_typing_selects_by_the_names_beginning_and_auto_paste_pastes_after_the_pause(self):
        records = [Record(id=i + 1, title=title, data=title.upper()) for i, title in
                   enumerate(["Alpha", "Beta", "Bravo", "Charlie"])]
        settings = {"treeview.selectByTyping.autoPaste": True, "treeview.selectByTyping.finalizePeriod": 600}
        with self.popup_over_notepad(records, settings) as (s, popup):
            s.drive("keys", keys="b r", idle=0)
            self.wait_selected(s, popup, "Bravo")
            # Once the period after the first letter is over, the found item is pasted.
            s.wait_text(equals="BRAVO", **NOTEPAD)
            s.wait_gone(hwnd=popup["hwnd"], visible=1)

    def test_the_wheel_moves_the_selection_one_item_per_notch(self):
        records = [Record(id=i + 1, title=title) for i, title in enumerate(["One", "Two", "Three", "Four"])]
        with self.popup_over_notepad(records, {"treeview.wheelBehavior": 1}) as (s, popup):
            self.wait_selected(s, popup, "One")
            left, top, right, bottom = s.drive("window-rect", hwnd=popup["hwnd"], child_id=TREE_ID)["rect"]
            s.drive("wheel", x=(left + right) // 2, y=(top + bottom) // 2, delta=-240)  # one notch of double size
            self.wait_selected(s, popup, "Two")
            s.drive("wheel", x=(left + right) // 2, y=(top + bottom) // 2, delta=-120, count=2)
            self.wait_selected(s, popup, "Four")
            s.drive("wheel", x=(left + right) // 2, y=(top + bottom) // 2, delta=120)
            self.wait_selected(s, popup, "Three")
            s.close_popup(popup)

    def test_scroll_bars_show_only_as_the_settings_allow(self):
        # More rows than the popup shows, and names wider than it.
        records = [Record(id=i + 1, title=f"Item {i} " + "wide " * 20) for i in range(60)]
        for vertical, horizontal in ((True, True), (False, True), (True, False)):
            settings = {"treeview.scrollbar.vertical": vertical, "treeview.scrollbar.horizontal": horizontal}
            with self.subTest(**settings), self.popup_over_notepad(records, settings) as (s, popup):
                s.keys("down")  # the tree has laid out its rows
                self.wait_selected(s, popup, records[1].title)
                style = s.drive("window-style", hwnd=popup["hwnd"], child_id=TREE_ID)["style"]
                self.assertEqual((bool(style & WS_VSCROLL), bool(style & WS_HSCROLL)), (vertical, horizontal))
                s.close_popup(popup)

    def test_a_restart_shows_the_folders_and_the_selection_as_the_user_left_them(self):
        records = [
            Record(kind=KIND_FOLDER, id=10, title="Box"),
            Record(id=11, parent=10, title="Inside"),
            Record(kind=KIND_FOLDER | KIND_EXPANDED, id=20, title="Open"),
            Record(id=21, parent=20, title="Within"),
        ]
        with Session() as s:
            vrilo3 = s.start_with_notepad(data=records)
            popup = s.open_popup()
            self.wait_selected(s, popup, "Box")
            s.keys("right down")  # open Box, select its child
            self.wait_selected(s, popup, "Inside")
            s.keys("end")  # the last item: Within
            self.wait_selected(s, popup, "Within")
            s.keys("left left")  # to Open, then close it
            self.tree(s, popup, lambda items: not item_named(items, "Open")["expanded"])
            s.keys("up")  # Inside
            self.wait_selected(s, popup, "Inside")
            s.close_popup(popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            kinds = {r.title: r.kind for r in self.saved(s, lambda rs: True)}
            self.assertEqual((kinds["Box"], kinds["Open"]), (KIND_FOLDER | KIND_EXPANDED, KIND_FOLDER))

            vrilo3 = s.start_vrilo3()
            s.wait_vrilo3_ready()
            s.drive("set-foreground", **NOTEPAD)
            popup = s.open_popup()
            items = self.wait_selected(s, popup, "Inside")
            self.assertEqual({i["text"]: i["expanded"] for i in items if i["children"]}, {"Box": True, "Open": False})
            s.close_popup(popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


if __name__ == "__main__":
    main()
