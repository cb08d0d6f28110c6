"""Each level's time allowance, as set from the driving bot's time by
scripts/level-times (which writes level_times.json beside this file).

A level not in the table yet (a new one, before the script has been run)
keeps the allowance its description gives.
"""
import json
import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_times.json")


def allowance(num, fallback):
    try:
        with open(TABLE) as f:
            table = json.load(f)
    except FileNotFoundError:
        return fallback
    return table.get("allowances", {}).get(str(num), fallback)
