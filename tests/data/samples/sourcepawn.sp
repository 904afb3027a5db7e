/**
 * Round statistics plugin: counts kills per player and prints a summary.
 */
#pragma semicolon 1
#pragma newdecls required

#include <sourcemod>
#include <sdktools>

#define PLUGIN_VERSION "1.3.0"
#define MAX_STREAK 10

public Plugin myinfo =
{
	name = "Round Stats",
	author = "ops-team",
	description = "Kill counts per round",
	version = PLUGIN_VERSION,
	url = "https://example.org/plugins"
};

ConVar g_cvEnabled;
int g_iKills[MAXPLAYERS + 1];
float g_fLastKill[MAXPLAYERS + 1];

enum struct Streak
{
	int count;
	float since;
}

public void OnPluginStart()
{
	g_cvEnabled = CreateConVar("sm_roundstats_enabled", "1", "Enable the plugin", FCVAR_NOTIFY, true, 0.0, true, 1.0);
	HookEvent("player_death", Event_PlayerDeath);
	HookEvent("round_end", Event_RoundEnd, EventHookMode_PostNoCopy);
	RegConsoleCmd("sm_kills", Command_Kills, "Show your kills this round");
}

public void Event_PlayerDeath(Event event, const char[] name, bool dontBroadcast)
{
	int attacker = GetClientOfUserId(event.GetInt("attacker"));
	if (attacker <= 0 || attacker > MaxClients || !g_cvEnabled.BoolValue)
		return;
	g_iKills[attacker]++;
	g_fLastKill[attacker] = GetGameTime();
}

public Action Command_Kills(int client, int args)
{
	char sName[MAX_NAME_LENGTH];
	GetClientName(client, sName, sizeof(sName));
	ReplyToCommand(client, "[Stats] %s: %d kill(s)\n", sName, g_iKills[client]);
	return Plugin_Handled;
}

public void Event_RoundEnd(Event event, const char[] name, bool dontBroadcast)
{
	for (int i = 1; i <= MaxClients; i++)
	{
		if (IsClientInGame(i) && g_iKills[i] >= MAX_STREAK)
			PrintToChatAll("{green}%N{default} had a streak of %d!", i, g_iKills[i]);
		g_iKills[i] = 0;
	}
}
