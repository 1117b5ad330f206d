// bukake_gesui_henka: the sewerage correction factors of the planning areas, the population, the sewer area
// and the pipe length. Each turns one entered quantity into the factor of one work item; none reads a file
// or the block. The two manhole factors are with the engine, in bukake_gesui_kijyun.
#pragma once

namespace valkaro::gesui {

double Gesui_Henka_Population(double persons);
double Gesui_Henka_Area_Plan(double hectares);         // 全体計画
double Gesui_Henka_Area_Approval(double hectares);     // 事業認可設計
double Gesui_Henka_Area_Decision(double hectares);     // 都市計画決定図書作成
double Gesui_Henka_Area_Application(double hectares);  // 都市計画事業認可申請図書作成
double Gesui_Henka_Area_Sewer(double hectares);        // 管渠実施設計 of the implementation design
// Method class 1 (open cut), 2 (jacking); any other class takes the shield table.
double Gesui_Henka_Pipe_Length(double metres, double method_class);

}  // namespace valkaro::gesui
