{ Compiles the help file from its pages with the help-file writer of Free
  Pascal's library. The project compiler of the same library writes the
  absolute path of the build folder in front of every context target, which
  no other machine has; here each target is the page's own name inside the
  file.
  Usage: make_chm OUTPUT TITLE DEFAULT-PAGE PAGE[=CONTEXT-NUMBER]... }
program make_chm;
{$mode objfpc}{$H+}
uses Classes, SysUtils, chmwriter;

var
  Output: TFileStream;
  Writer: TChmWriter;
  Pages: TList;
  Page: TMemoryStream;
  Argument, PageName: String;
  Separator, Index: Integer;

begin
  if ParamCount < 4 then
  begin
    WriteLn(StdErr, 'usage: make_chm OUTPUT TITLE DEFAULT-PAGE PAGE[=CONTEXT-NUMBER]...');
    Halt(2);
  end;
  Pages := TList.Create;
  Output := TFileStream.Create(ParamStr(1), fmCreate);
  Writer := TChmWriter.Create(Output, True);
  Writer.Title := ParamStr(2);
  Writer.DefaultPage := ParamStr(3);
  Writer.FullTextSearch := False;
  Writer.LocaleID := $0409;
  for Index := 4 to ParamCount do
  begin
    Argument := ParamStr(Index);
    Separator := Pos('=', Argument);
    if Separator > 0 then PageName := Copy(Argument, 1, Separator - 1) else PageName := Argument;
    Page := TMemoryStream.Create;
    Page.LoadFromFile(PageName);
    Pages.Add(Page);
    Writer.AddStreamToArchive(ExtractFileName(PageName), '/', Page, True);
    if Separator > 0 then
      Writer.AddContext(StrToInt(Copy(Argument, Separator + 1, MaxInt)), ExtractFileName(PageName));
  end;
  Writer.Execute;
  Writer.Free;
  for Index := 0 to Pages.Count - 1 do TMemoryStream(Pages[Index]).Free;
  Pages.Free;
end.
