{ Compiles the help file from its pages with the help-file writer of Free
  Pascal's library. The project compiler of the same library writes the
  absolute path of the build folder in front of every context target, which
  no other machine has; here each target is the page's own name inside the
  file. The writer also stamps the file with the time of day it was
  written; that stamp is replaced by the time of SOURCE_DATE_EPOCH (the last
  commit), so that two builds of one commit give the same bytes.
  Usage: make_chm OUTPUT TITLE DEFAULT-PAGE CONTENTS.hhc INDEX.hhk FILE[=CONTEXT-NUMBER]...
  Every FILE (pages, the style sheet) goes into the file's root under its
  own name; an argument @CONTEXT-NUMBER=NAME adds a context alone, naming
  NAME whether or not it is inside (the check's own tests make a file with a
  dead context that way); the contents tree and the keyword index go in as the viewer's
  text sitemaps, and one window, the file's default, shows them beside the
  page with the Contents and Index tabs. }
program make_chm;
{$mode objfpc}{$H+}
uses Classes, SysUtils, Contnrs, chmwriter, chmtypes;

type
  { Holds the open streams until the writer is done with them. }
  THelpFile = class
  private
    FWriter: TChmWriter;
    FStreams: TList;
    FContentsFile, FIndexFile: String;
    function Loaded(const FileName: String): TMemoryStream;
    { The writer asks for the sitemaps once the files are in. }
    procedure AddSitemaps(Sender: TObject);
    procedure AddWindow(const Title, DefaultPage: String);
  public
    constructor Create(const Output, Title, DefaultPage, ContentsFile, IndexFile: String);
    destructor Destroy; override;
    procedure AddFile(const Argument: String);
    procedure Write;
  end;

constructor THelpFile.Create(const Output, Title, DefaultPage, ContentsFile, IndexFile: String);
begin
  FStreams := TList.Create;
  FContentsFile := ContentsFile;
  FIndexFile := IndexFile;
  FWriter := TChmWriter.Create(TFileStream.Create(Output, fmCreate), True);
  FWriter.Title := Title;
  FWriter.DefaultPage := DefaultPage;
  FWriter.FullTextSearch := False;
  FWriter.LocaleID := $0409;
  FWriter.TocName := ExtractFileName(ContentsFile);
  FWriter.IndexName := ExtractFileName(IndexFile);
  FWriter.OnLastFile := @AddSitemaps;
  AddWindow(Title, DefaultPage);
end;

{ The viewer's window: the navigation pane with the two tabs beside the
  page, kept in step with the page shown; Hide, Back, Forward, Home, Options
  and Print. }
procedure THelpFile.AddWindow(const Title, DefaultPage: String);
const
  HHWIN_PROP_TRI_PANE = $20;
  HHWIN_PROP_AUTO_SYNC = $100;
  HHWIN_BUTTON_EXPAND = $2;
  HHWIN_BUTTON_BACK = $4;
  HHWIN_BUTTON_FORWARD = $8;
  HHWIN_BUTTON_HOME = $40;
  HHWIN_BUTTON_OPTIONS = $1000;
  HHWIN_BUTTON_PRINT = $2000;
var
  Windows: TObjectList;
  Window: TCHMWindow;
begin
  Window := TCHMWindow.Create;
  Window.window_type := 'main';
  Window.Title_bar_text := Title;
  Window.Toc_file := FWriter.TocName;
  Window.index_file := FWriter.IndexName;
  Window.Default_File := DefaultPage;
  Window.Home_button_file := DefaultPage;
  Window.nav_style := HHWIN_PROP_TRI_PANE or HHWIN_PROP_AUTO_SYNC;
  Window.navpanewidth := 220;
  Window.buttons := HHWIN_BUTTON_EXPAND or HHWIN_BUTTON_BACK or HHWIN_BUTTON_FORWARD or
    HHWIN_BUTTON_HOME or HHWIN_BUTTON_OPTIONS or HHWIN_BUTTON_PRINT;
  Windows := TObjectList.Create(True);
  Windows.Add(Window);
  FWriter.DefaultWindow := Window.window_type;
  FWriter.Windows := Windows;
  Windows.Free;
  { The writer's copy does not take the set of valid fields over: name them
    there, or the viewer would take a window of no size at the screen's
    corner as given. }
  TCHMWindow(FWriter.Windows[0]).flags :=
    [valid_Navigation_pane_style, valid_Navigation_pane_width, valid_Buttons];
end;

destructor THelpFile.Destroy;
var
  Index: Integer;
begin
  FWriter.Free;
  for Index := 0 to FStreams.Count - 1 do TMemoryStream(FStreams[Index]).Free;
  FStreams.Free;
  inherited Destroy;
end;

function THelpFile.Loaded(const FileName: String): TMemoryStream;
begin
  Result := TMemoryStream.Create;
  FStreams.Add(Result);
  Result.LoadFromFile(FileName);
end;

procedure THelpFile.AddFile(const Argument: String);
var
  Separator: Integer;
  FileName: String;
begin
  Separator := Pos('=', Argument);
  if (Copy(Argument, 1, 1) = '@') and (Separator > 2) then
  begin
    FWriter.AddContext(StrToInt(Copy(Argument, 2, Separator - 2)), Copy(Argument, Separator + 1, MaxInt));
    Exit;
  end;
  if Separator > 0 then FileName := Copy(Argument, 1, Separator - 1) else FileName := Argument;
  FWriter.AddStreamToArchive(ExtractFileName(FileName), '/', Loaded(FileName), True);
  if Separator > 0 then
    FWriter.AddContext(StrToInt(Copy(Argument, Separator + 1, MaxInt)), ExtractFileName(FileName));
end;

procedure THelpFile.AddSitemaps(Sender: TObject);
begin
  FWriter.AppendTOC(Loaded(FContentsFile));
  FWriter.AppendIndex(Loaded(FIndexFile));
end;

procedure THelpFile.Write;
begin
  FWriter.Execute;
end;

{ The writer puts the time of day, in milliseconds, in two places: the
  file's header (big-endian, at byte 16) and the first entry of #SYSTEM,
  which sits in the uncompressed section and is recognised by the entries
  that follow it (code 9, the compiler's "HHA Version" text). Both get the
  time of day of SOURCE_DATE_EPOCH, or 0 without it. False when #SYSTEM
  is not where this writer puts it. }
function StampBuildTime(const FileName: String): Boolean;
const
  HeaderStampOffset = 16;
  SystemVersion: array[0..7] of Byte = ($03, 0, 0, 0, $0A, 0, $04, 0);  { version 3; code 10, 4 bytes }
  CompilerEntry: array[0..1] of Byte = ($09, 0);                        { then code 9 }
  CompilerText = 'HHA Version';
var
  Stream: TFileStream;
  Bytes: TBytes;
  MsOfDay: DWord;
  Position, Index: Integer;
  Found: Boolean;
begin
  MsOfDay := DWord((StrToInt64Def(GetEnvironmentVariable('SOURCE_DATE_EPOCH'), 0) mod 86400) * 1000);
  Stream := TFileStream.Create(FileName, fmOpenReadWrite);
  try
    SetLength(Bytes, Stream.Size);
    Stream.ReadBuffer(Bytes[0], Length(Bytes));
    for Index := 0 to 3 do Bytes[HeaderStampOffset + Index] := Byte(MsOfDay shr (8 * (3 - Index)));
    Found := False;
    for Position := 0 to Length(Bytes) - 20 - Length(CompilerText) do
    begin
      Found := CompareMem(@Bytes[Position], @SystemVersion[0], SizeOf(SystemVersion)) and
        CompareMem(@Bytes[Position + 12], @CompilerEntry[0], SizeOf(CompilerEntry)) and
        CompareMem(@Bytes[Position + 16], @CompilerText[1], Length(CompilerText));
      if Found then
      begin
        for Index := 0 to 3 do Bytes[Position + 8 + Index] := Byte(MsOfDay shr (8 * Index));
        Break;
      end;
    end;
    Stream.Position := 0;
    Stream.WriteBuffer(Bytes[0], Length(Bytes));
  finally
    Stream.Free;
  end;
  Result := Found;
end;

var
  HelpFile: THelpFile;
  Index: Integer;

begin
  if ParamCount < 6 then
  begin
    WriteLn(StdErr, 'usage: make_chm OUTPUT TITLE DEFAULT-PAGE CONTENTS.hhc INDEX.hhk FILE[=CONTEXT-NUMBER]...');
    Halt(2);
  end;
  HelpFile := THelpFile.Create(ParamStr(1), ParamStr(2), ParamStr(3), ParamStr(4), ParamStr(5));
  try
    for Index := 6 to ParamCount do HelpFile.AddFile(ParamStr(Index));
    HelpFile.Write;
  finally
    HelpFile.Free;
  end;
  if not StampBuildTime(ParamStr(1)) then
  begin
    WriteLn(StdErr, 'make_chm: the #SYSTEM entry of ', ParamStr(1), ' was not found; its time stamp is unchanged');
    Halt(1);
  end;
end.
